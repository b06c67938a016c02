import { lazy, Suspense, type ReactNode } from 'react';
import { Navigate, Outlet } from 'react-router';
import { loadCode } from '../shared/requests/loadCode';
import { LoadingScreen } from './LoadingScreen';
import { LOGIN_PATH } from './sessionPaths';
import { useSession } from './SessionProvider';

const VerifyEmailScreen = lazy(() =>
  loadCode(() => import('./screens/VerifyEmailScreen')).then((module) => ({
    default: module.VerifyEmailScreen,
  })),
);

/**
 * Wraps every signed-in route: "Loading…" while the session is unknown, the log-in page (replacing
 * the entry) when signed out, the verification screen in place of the frame when unverified.
 */
export function BootGate({ children }: { children?: ReactNode }) {
  const { status, emailVerified } = useSession();
  if (status === 'loading') return <LoadingScreen />;
  if (status === 'signedOut') return <Navigate to={LOGIN_PATH} replace />;
  if (!emailVerified) {
    return (
      <Suspense fallback={<LoadingScreen />}>
        <VerifyEmailScreen />
      </Suspense>
    );
  }
  return children ?? <Outlet />;
}
