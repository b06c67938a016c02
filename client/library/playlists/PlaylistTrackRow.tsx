import { memo, type KeyboardEvent, type MouseEvent } from 'react';
import { Ellipsis } from 'lucide-react';
import { sizeArtwork } from '../../api/display';
import type { PlaylistItem } from '../records/playlistRecords';
import { artistNameOf } from '../records/velkoTrack';
import { durationText, UNAVAILABLE_TRACK } from './playlistTexts';
import { ROW_INDEX_ATTRIBUTE } from './useKeptFocusRow';
import { ArtworkPlaceholder } from '../../ui/ArtworkPlaceholder';

export const TRACK_COVER_SIZE = 120;
export const TRACK_MENU_OFFSET_PX = 6;

export interface PlaylistTrackRowProps {
  item: PlaylistItem;
  /** Position in the list. */
  index: number;
  /** Distance from the top of the list, where the row is drawn. */
  top: number;
  highlighted: boolean;
  removing: boolean;
  menuOpen: boolean;
  onPlay(item: PlaylistItem): void;
  onOpenMenu(item: PlaylistItem, x: number, y: number): void;
  onCloseMenu(): void;
}

/** One row of the track list; drawn again only when its own values change, as the list scrolls. */
export const PlaylistTrackRow = memo(function PlaylistTrackRow({
  item,
  index,
  top,
  highlighted,
  removing,
  menuOpen,
  onPlay,
  onOpenMenu,
  onCloseMenu,
}: PlaylistTrackRowProps) {
  const track = item.track;
  const hasAudio = Boolean(track?.music_url);
  const playable = hasAudio && !removing;
  const cover = sizeArtwork(track?.artwork_url, TRACK_COVER_SIZE);
  const artist = track ? artistNameOf(track) : null;

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.target !== event.currentTarget) return;
    if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      onPlay(item);
    }
  };
  const onContextMenu = (event: MouseEvent) => {
    event.preventDefault();
    if (!removing) onOpenMenu(item, event.clientX, event.clientY);
  };
  const onOptions = (event: MouseEvent<HTMLButtonElement>) => {
    event.stopPropagation();
    if (menuOpen) {
      onCloseMenu();
      return;
    }
    const box = event.currentTarget.getBoundingClientRect();
    onOpenMenu(item, box.right, box.bottom + TRACK_MENU_OFFSET_PX);
  };

  const className = [
    'playlist-track',
    removing ? 'playlist-track--removing' : '',
    menuOpen ? 'playlist-track--menu-open' : '',
    playable ? 'playlist-track--playable' : '',
  ]
    .filter(Boolean)
    .join(' ');

  return (
    <li
      className={className}
      data-testid={`playlist-item-${item.id}`}
      {...{ [ROW_INDEX_ATTRIBUTE]: index }}
      style={{ transform: `translateY(${top}px)` }}
      data-preload-url={playable ? (track?.music_url ?? undefined) : undefined}
      onContextMenu={onContextMenu}
    >
      {/* The row stays a list entry; what plays it is the part before the options button. */}
      <div
        className="playlist-track__play"
        role={hasAudio ? 'button' : undefined}
        tabIndex={playable ? 0 : undefined}
        aria-disabled={removing || undefined}
        onClick={playable ? () => onPlay(item) : undefined}
        onKeyDown={playable ? onKeyDown : undefined}
      >
        {cover ? (
          <img className="playlist-track__cover" src={cover} alt="" />
        ) : (
          <ArtworkPlaceholder className="playlist-track__cover" />
        )}
        <span className="playlist-track__text">
          <span
            className={
              highlighted ? 'playlist-track__name playlist-track__name--playing' : 'playlist-track__name'
            }
          >
            {track ? track.name : UNAVAILABLE_TRACK}
          </span>
          {artist ? <span className="playlist-track__artist">{artist}</span> : null}
        </span>
        <span className="playlist-track__duration">{durationText(track?.duration_ms)}</span>
      </div>
      <button
        type="button"
        className="playlist-track__options"
        aria-label="Track options"
        disabled={removing}
        // The open menu closes on any press outside it; this button toggles it instead.
        onMouseDown={(event) => event.stopPropagation()}
        onClick={onOptions}
        onKeyDown={(event) => event.stopPropagation()}
      >
        <Ellipsis size={18} aria-hidden="true" />
      </button>
    </li>
  );
});
