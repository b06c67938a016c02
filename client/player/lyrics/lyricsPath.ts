import { paths } from '../../api/display';
import { isBlankText } from '../../shared/text/visibleText';

/** What the lyrics page is handed along with the navigation. */
export interface LyricsPageState {
  trackName?: string;
  artistName?: string;
}

export const LYRICS_ROUTE = '/tracks/:trackId/lyrics';

export function lyricsPagePath(trackId: string): string {
  return `${paths.velkoTrack(trackId)}/lyrics`;
}

/** Reads the navigation state tolerantly: anything else than text is ignored. */
export function readLyricsPageState(state: unknown): LyricsPageState {
  if (typeof state !== 'object' || state === null) return {};
  const record = state as Record<string, unknown>;
  const text = (value: unknown) => (typeof value === 'string' && !isBlankText(value) ? value : undefined);
  return { trackName: text(record.trackName), artistName: text(record.artistName) };
}
