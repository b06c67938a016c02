// Page sizes and freshness windows of the long-lived library stores.

export const PLAYLIST_PAGE_SIZE = 30;
export const MY_PLAYLISTS_FRESH_MS = 120_000;
export const PLAYLIST_DETAIL_FRESH_MS = 90_000;
export const OWN_PROFILE_FRESH_MS = 180_000;
export const TRACK_SEARCH_LIMIT = 20;

export const MY_MUSIC_FRESH_MS = 90_000;
export const TRENDING_FRESH_MS = 180_000;
export const MY_MUSIC_LIMIT = 12;
export const TRENDING_LIMIT = 8;
export const TRENDING_WINDOW_DAYS = 14;

/** True while something loaded at `loadedAt` is still younger than `windowMs`. */
export function isFresh(loadedAt: number | null, windowMs: number, now: number): boolean {
  return loadedAt !== null && now - loadedAt < windowMs;
}
