import { BrowserRouter } from 'react-router';
import { AppRoutes } from '../frame/AppRoutes';
import { ErrorBoundary } from '../frame/errors/ErrorBoundary';
import { SessionProvider } from '../session/SessionProvider';

/**
 * The outermost objects, created once, from the outside in: the session state, the history router,
 * the error boundary, the player engine, and the route table.
 */
export function App() {
  return (
    <SessionProvider>
      <BrowserRouter>
        <ErrorBoundary>
          <AppRoutes />
        </ErrorBoundary>
      </BrowserRouter>
    </SessionProvider>
  );
}
