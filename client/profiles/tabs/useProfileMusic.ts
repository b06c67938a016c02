import { useEffect, useState } from 'react';
import { failureMessage } from '../../shared/failure/failureMessage';
import { DROPPED } from '../../shared/requests/requestScope';
import { useRequestScope } from '../../shared/requests/useRequestScope';

export interface MusicLoad<T> {
  value: T | null;
  loading: boolean;
  error: string | null;
}

const loadingState = { value: null, loading: true, error: null } as const;

/**
 * The music of the profile shown, loaded whenever the profile changes; the answer for a profile
 * no longer shown is dropped.
 */
export function useProfileMusic<T>(
  profileKey: string,
  load: (signal: AbortSignal) => Promise<T>,
  failedText: string,
): MusicLoad<T> {
  const [state, setState] = useState<MusicLoad<T>>(loadingState);
  const scope = useRequestScope();
  // Another profile shows as loading from the drawing that brings it.
  const [shownKey, setShownKey] = useState(profileKey);
  if (shownKey !== profileKey) {
    setShownKey(profileKey);
    setState(loadingState);
  }
  useEffect(() => {
    void (async () => {
      try {
        const value = await scope.latest('music', load);
        if (value === DROPPED) return;
        setState({ value, loading: false, error: null });
      } catch (failure) {
        setState({ value: null, loading: false, error: failureMessage(failure, failedText) });
      }
    })();
    return () => scope.end('music');
    // The profile key names everything the load depends on.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [profileKey, scope]);
  return state;
}
