import { PREVIEW_BADGE, showsPreviewBadge } from './playerDisplay';
import type { PlayerTrack } from './playerTrack';
import './PreviewBadge.css';

/** The small "PREVIEW" pill after the title of an Apple Music track. */
export function PreviewBadge({ track }: { track: Pick<PlayerTrack, 'source'> }) {
  if (!showsPreviewBadge(track)) return null;
  return <span className="player-preview-badge">{PREVIEW_BADGE}</span>;
}
