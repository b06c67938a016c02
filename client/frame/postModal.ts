import { useCallback } from 'react';
import { useNavigate, type Location } from 'react-router';
import { HOME_PATH } from '../session/sessionPaths';

/** The navigation state that opens a post over the screen it was opened from. */
export interface PostModalState {
  backgroundLocation: Location;
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null;
}

/** The location to draw under a post modal, read tolerantly from navigation state. */
export function readBackgroundLocation(state: unknown): Location | null {
  if (!isRecord(state) || !isRecord(state.backgroundLocation)) return null;
  const background = state.backgroundLocation;
  if (typeof background.pathname !== 'string') return null;
  return {
    pathname: background.pathname,
    search: typeof background.search === 'string' ? background.search : '',
    hash: typeof background.hash === 'string' ? background.hash : '',
    state: background.state ?? null,
    key: typeof background.key === 'string' ? background.key : 'default',
  };
}

/** Whether the history has an earlier entry of this page to go back to. */
export function hasEarlierEntry(historyState: unknown): boolean {
  return isRecord(historyState) && typeof historyState.idx === 'number' && historyState.idx > 0;
}

/** Closes a post modal: one step back when there is one, else the home route. */
export function useCloseModal(): () => void {
  const navigate = useNavigate();
  return useCallback(() => {
    if (hasEarlierEntry(window.history.state)) void navigate(-1);
    else void navigate(HOME_PATH);
  }, [navigate]);
}
