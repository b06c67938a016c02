import { isApiError } from '../../api/ApiError';
import { endpoints } from '../../api/endpoints';
import { apiRequest } from '../../api/request';
import { readLyricsRecord, type LyricsRecord } from './lyricsRules';

export const LYRICS_NOT_FOUND_CODE = 'MUSIC_VELKO_SONG_LYRICS_NOT_FOUND';

/** True for the refusals that mean "this track has no lyrics" rather than a failure. */
export function meansNoLyrics(error: unknown): boolean {
  return isApiError(error) && (error.status === 404 || error.code === LYRICS_NOT_FOUND_CODE);
}

/** Loads a track's lyrics; null when the track has none. Other failures are thrown. */
export async function loadLyrics(
  trackId: string,
  signal?: AbortSignal,
  request: (path: string, signal?: AbortSignal) => Promise<unknown> = (path, given) =>
    apiRequest(path, { signal: given }),
): Promise<LyricsRecord | null> {
  try {
    const reply = await request(endpoints.trackLyrics(trackId), signal);
    const lyrics =
      typeof reply === 'object' && reply !== null ? (reply as { lyrics?: unknown }).lyrics : undefined;
    return readLyricsRecord(lyrics);
  } catch (error) {
    if (meansNoLyrics(error)) return null;
    throw error;
  }
}
