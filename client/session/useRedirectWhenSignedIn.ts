import { useEffect } from 'react';
import { useNavigate } from 'react-router';
import { HOME_PATH } from './sessionPaths';
import { useSession } from './SessionProvider';

/**
 * Sends a signed-in listener from a sign-in screen to the home route, replacing the entry.
 * The sign-up flow passes `enabled = false` while it is creating the account.
 */
export function useRedirectWhenSignedIn(enabled = true): void {
  const { status } = useSession();
  const navigate = useNavigate();
  useEffect(() => {
    if (enabled && status === 'signedIn') void navigate(HOME_PATH, { replace: true });
  }, [enabled, status, navigate]);
}
