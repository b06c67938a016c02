import type { MouseEvent, RefObject } from 'react';
import { Link } from 'react-router';
import { Ellipsis, Lock, LockOpen, Play } from 'lucide-react';
import { sizeArtwork } from '../../api/display';
import { CoverMosaic } from '../../ui/CoverMosaic';
import type { PlaylistDetail } from '../records/playlistRecords';
import { playlistCountText } from './playlistMetadata';
import { LIBRARY_PATH } from './playlistRoutes';
import { VISIBILITY_LABELS } from './playlistTexts';
import { trackArtworkOf } from './usePlaylistCoverArt';

export const HERO_COVER_SIZE = 900;
export const OWN_PROFILE_PATH = '/me';

export interface PlaylistHeroProps {
  playlist: PlaylistDetail;
  isOwner: boolean;
  optionsButton: RefObject<HTMLButtonElement | null>;
  onOptions(): void;
  onContextMenu(event: MouseEvent): void;
  onPlayAll(): void;
}

function OwnerLine({ playlist, isOwner }: { playlist: PlaylistDetail; isOwner: boolean }) {
  const owner = playlist.owner;
  if (!owner) return null;
  const name = owner.display_name || owner.username;
  const content = (
    <>
      {owner.avatar_url ? (
        <img className="playlist-hero__avatar" src={owner.avatar_url} alt="" />
      ) : (
        <span className="playlist-hero__avatar" aria-hidden="true">
          {owner.username.charAt(0).toUpperCase()}
        </span>
      )}
      <span>{name}</span>
    </>
  );
  return isOwner ? (
    <Link className="playlist-hero__owner" to={OWN_PROFILE_PATH}>
      {content}
    </Link>
  ) : (
    <span className="playlist-hero__owner">{content}</span>
  );
}

/** Cover, back link, options button and the title block. */
export function PlaylistHero({
  playlist,
  isOwner,
  optionsButton,
  onOptions,
  onContextMenu,
  onPlayAll,
}: PlaylistHeroProps) {
  const cover = sizeArtwork(playlist.image_url, HERO_COVER_SIZE);
  const VisibilityIcon = playlist.visibility === 'private' ? Lock : LockOpen;
  return (
    <>
      <header className="playlist-hero" data-testid="playlist-hero" onContextMenu={onContextMenu}>
        <Link
          className="playlist-hero__back"
          to={LIBRARY_PATH}
          onContextMenu={(event) => event.stopPropagation()}
        >
          Library
        </Link>
        <button
          ref={optionsButton}
          type="button"
          className="playlist-hero__options"
          aria-label="Playlist options"
          // The open menu closes on any press outside it; this button toggles it instead.
          onMouseDown={(event) => event.stopPropagation()}
          onClick={onOptions}
        >
          <Ellipsis size={20} aria-hidden="true" />
        </button>
        {cover ? (
          <img className="playlist-hero__cover" src={cover} alt="" />
        ) : (
          <CoverMosaic
            className="playlist-hero__cover"
            artwork={trackArtworkOf(playlist)}
            size={HERO_COVER_SIZE}
          />
        )}
      </header>
      <section className="playlist-title" data-testid="playlist-title" onContextMenu={onContextMenu}>
        <h1>{playlist.name}</h1>
        {playlist.description ? <p className="playlist-title__description">{playlist.description}</p> : null}
        <OwnerLine playlist={playlist} isOwner={isOwner} />
        <p className="playlist-title__count">
          <VisibilityIcon size={14} aria-hidden="true" />
          <span>{VISIBILITY_LABELS[playlist.visibility]}</span>
          <span aria-hidden="true">·</span>
          <span>{playlistCountText(playlist)}</span>
        </p>
        {playlist.items.length > 0 ? (
          <button
            type="button"
            className="playlist-title__play"
            aria-label="Play playlist"
            onClick={onPlayAll}
          >
            <Play size={22} aria-hidden="true" />
          </button>
        ) : null}
      </section>
    </>
  );
}
