import { BrowserRouter } from 'react-router';
import { AppRoutes } from './AppRoutes';
import { DesktopScreens } from './DesktopScreens';
import { KeyboardShortcuts } from './KeyboardShortcuts';
import { ErrorBoundary } from '../frame/errors/ErrorBoundary';
import { PlayerProvider } from '../player/PlayerProvider';
import { SessionProvider } from '../session/SessionProvider';
import type { AvatarUploadTicket } from '../session/sessionTypes';

/** The sign-up picture upload, loaded only when somebody signs up with a picture. */
async function uploadSignupAvatar(picture: Blob, ticket: AvatarUploadTicket): Promise<unknown> {
  const { uploadAvatarWithTicket } = await import('../library/images/uploadAvatar');
  return uploadAvatarWithTicket(picture, ticket);
}

/**
 * The outermost objects, created once, from the outside in: the session state, the history router,
 * the error boundary, the player engine, and the route table with the keyboard shortcuts.
 */
export function App() {
  return (
    <SessionProvider uploadAvatar={uploadSignupAvatar}>
      <BrowserRouter>
        <ErrorBoundary>
          <PlayerProvider>
            <DesktopScreens />
            <AppRoutes />
            <KeyboardShortcuts />
          </PlayerProvider>
        </ErrorBoundary>
      </BrowserRouter>
    </SessionProvider>
  );
}
