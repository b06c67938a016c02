import { useState, type MouseEvent } from 'react';
import { createPortal } from 'react-dom';
import { Link } from 'react-router';
import { countOf, sizeArtwork } from '../../api/display';
import { CoverMosaic } from '../../ui/CoverMosaic';
import type { PlaylistSummary } from '../records/playlistRecords';
import { playlistPath } from './playlistRoutes';
import { usePlaylistCoverArt } from './usePlaylistCoverArt';
import './PlaylistRow.css';

export const ROW_COVER_SIZE = 120;
export const TOOLTIP_GAP_PX = 10;

/** "Playlist", with " · {n} tracks" ("1 track") when the count is known. */
export function playlistRowSubtitle(playlist: PlaylistSummary): string {
  return playlist.track_count === null ? 'Playlist' : `Playlist · ${countOf(playlist.track_count, 'track')}`;
}

export interface PlaylistRowProps {
  playlist: PlaylistSummary;
  compact?: boolean;
  highlighted?: boolean;
  onContextMenu(event: MouseEvent, playlist: PlaylistSummary): void;
}

/** The playlist's picture, else one made of the art of its tracks this interface holds, else "♪". */
function Cover({ playlist }: { playlist: PlaylistSummary }) {
  const sized = sizeArtwork(playlist.image_url, ROW_COVER_SIZE);
  const trackArtwork = usePlaylistCoverArt(playlist.id);
  return sized ? (
    <img className="playlist-row__cover" src={sized} alt="" />
  ) : (
    <CoverMosaic className="playlist-row__cover" artwork={trackArtwork} size={ROW_COVER_SIZE} glyph="♪" />
  );
}

/** One own playlist in the library lists; the compact form shows only the cover and a tooltip. */
export function PlaylistRow({
  playlist,
  compact = false,
  highlighted = false,
  onContextMenu,
}: PlaylistRowProps) {
  const [tooltip, setTooltip] = useState<{ left: number; top: number } | null>(null);
  const className = [
    'playlist-row',
    compact ? 'playlist-row--compact' : '',
    highlighted ? 'playlist-row--active' : '',
  ]
    .filter(Boolean)
    .join(' ');
  return (
    <Link
      to={playlistPath(playlist.id)}
      className={className}
      aria-current={highlighted ? 'page' : undefined}
      aria-label={compact ? playlist.name : undefined}
      onContextMenu={(event) => onContextMenu(event, playlist)}
      onMouseEnter={(event) => {
        if (!compact) return;
        const box = event.currentTarget.getBoundingClientRect();
        setTooltip({ left: box.right + TOOLTIP_GAP_PX, top: box.top + box.height / 2 });
      }}
      onMouseLeave={() => setTooltip(null)}
    >
      <Cover playlist={playlist} />
      {compact ? null : (
        <span className="playlist-row__text">
          <span className="playlist-row__name">{playlist.name}</span>
          <span className="playlist-row__subtitle">{playlistRowSubtitle(playlist)}</span>
        </span>
      )}
      {compact && tooltip
        ? createPortal(
            <span
              role="tooltip"
              className="playlist-row__tooltip"
              style={{ left: tooltip.left, top: tooltip.top }}
            >
              {playlist.name}
            </span>,
            document.body,
          )
        : null}
    </Link>
  );
}
