import { paths } from '../api/display';
import { isBlankText } from '../shared/text/visibleText';

/** What the comments page is handed along with the navigation, to draw its header at once. */
export interface CommentsPageState {
  trackName?: string;
  artistName?: string;
  ownerId?: string;
}

export function commentsPagePath(trackId: string): string {
  return `${paths.velkoTrack(trackId)}/comments`;
}

/** Reads the navigation state tolerantly: anything else than non-empty text is ignored. */
export function readCommentsPageState(state: unknown): CommentsPageState {
  if (typeof state !== 'object' || state === null) return {};
  const record = state as Record<string, unknown>;
  const text = (value: unknown) => (typeof value === 'string' && !isBlankText(value) ? value : undefined);
  return {
    trackName: text(record.trackName),
    artistName: text(record.artistName),
    ownerId: text(record.ownerId),
  };
}
