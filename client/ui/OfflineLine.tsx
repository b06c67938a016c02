import { useOffline } from '../api/connectivity';
import './OfflineLine.css';

export const OFFLINE_TEXT = 'No connection. Trying again…';

/** One quiet line over the frame while the service cannot be reached; it goes at the first answer. */
export function OfflineLine() {
  const offline = useOffline();
  // The live region stays in the page, so the line is announced when it comes.
  return (
    <p className="offline-line" role="status" data-shown={offline || undefined}>
      {offline ? OFFLINE_TEXT : ''}
    </p>
  );
}
