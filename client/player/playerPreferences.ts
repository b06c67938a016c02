import { crossfadeOf } from '../shared/preferences/preferences';
import { usePreferences } from '../shared/preferences/preferencesStore';
import type { PlayerStartValues } from './playerEngine';

/** The starting volume, shuffle and repeat, read once when the player is created. */
export function readPlayerStartValues(): PlayerStartValues {
  const { defaultVolume, shuffle, repeat } = usePreferences.getState();
  return { defaultVolume, shuffle, repeat };
}

/** Read at each `preloadTrack` call, so the settings page's switch takes effect at once. */
export function readPreloadTracks(): boolean {
  return usePreferences.getState().preloadTracks;
}

/** Read whenever the next track is planned, so a new setting applies from the next join on. */
export function readCrossfadeSeconds(): number {
  return crossfadeOf(usePreferences.getState().crossfadeSeconds);
}
