import { useLatestLoad, type LatestLoad } from '../../shared/requests/useLatestLoad';

export type MusicLoad<T> = Pick<LatestLoad<T>, 'value' | 'loading' | 'error' | 'reload'>;

/**
 * The music of the profile shown, loaded whenever the profile changes; the answer for a profile
 * no longer shown is dropped.
 */
export function useProfileMusic<T>(
  profileKey: string,
  load: (signal: AbortSignal) => Promise<T>,
  failedText: string,
): MusicLoad<T> {
  return useLatestLoad(profileKey, (_key, signal) => load(signal), failedText);
}
