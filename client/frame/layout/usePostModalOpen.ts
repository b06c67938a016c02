import { useLocation } from 'react-router';
import { readBackgroundLocation } from '../postModal';

/** The navigation state of the current history entry, where the history router keeps it. */
function currentNavigationState(): unknown {
  const entry: unknown = window.history.state;
  return entry && typeof entry === 'object' && 'usr' in entry ? (entry as { usr: unknown }).usr : null;
}

/**
 * Whether a post is open as a modal over another screen. Inside the frame the matched location is
 * the background one, so the real entry's state is read; the location hook redraws on every move.
 */
export function usePostModalOpen(): boolean {
  useLocation();
  return readBackgroundLocation(currentNavigationState()) !== null;
}
