import { OfflineLine } from '../ui/OfflineLine';
import './LoadingScreen.css';

/** The full-window screen shown while the session is not known yet (also while it cannot be asked). */
export function LoadingScreen() {
  return (
    <>
      <OfflineLine />
      <div className="loading-screen" role="status">
        Loading…
      </div>
    </>
  );
}
