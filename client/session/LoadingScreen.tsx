import './LoadingScreen.css';

/** The full-window screen shown while the session is not known yet. */
export function LoadingScreen() {
  return (
    <div className="loading-screen" role="status">
      Loading…
    </div>
  );
}
