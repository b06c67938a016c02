import { useRef, useState } from 'react';
import { Bookmark, Heart, Info, Mic, Music, Play, Share2 } from 'lucide-react';
import { Link, useNavigate } from 'react-router';
import { appleMusicLink, sizeArtwork } from '../../api/display';
import { AddToPlaylistSheet } from '../../library/addToPlaylist/AddToPlaylistSheet';
import { lyricsPagePath, type LyricsPageState } from '../../player/lyrics/lyricsPath';
import { usePlayer } from '../../player/playerContext';
import type { TrackDetail, TrackKind } from '../records/trackDetail';
import { Backdrop } from '../shared/Backdrop';
import { shareLink } from '../../shared/share/shareLink';
import { useCopiedHint } from '../../shared/share/useCopiedHint';
import { useTrackDetailCache } from './trackDetailCache';
import {
  albumLink,
  artistLink,
  isTrackPlayable,
  lastUpdated,
  sourceLabel,
  trackArtistLine,
  trackMetaLine,
  trackPlayerTrack,
  trackShareUrl,
  trackTitle,
  type ArtistLink,
} from './trackDisplay';
import { infoMenuAnchor, TrackInfoMenu, type InfoMenuAnchor } from './TrackInfoMenu';

export const BACKDROP_SIZE = 200;
export const ARTWORK_SIZE = 720;

function LinkedLine({ line, className }: { line: ArtistLink | null; className: string }) {
  if (!line) return null;
  return <p className={className}>{line.to ? <Link to={line.to}>{line.text}</Link> : line.text}</p>;
}

interface TrackViewProps {
  kind: TrackKind;
  routeId: string;
  detail: TrackDetail;
}

/** The loaded track: artwork, texts, actions and the links that lead on. */
export function TrackView({ kind, routeId, detail }: TrackViewProps) {
  const navigate = useNavigate();
  const player = usePlayer();
  const infoButton = useRef<HTMLButtonElement>(null);
  const [menuAnchor, setMenuAnchor] = useState<InfoMenuAnchor | null>(null);
  const { hint: shareHint, showCopied } = useCopiedHint();
  const [sheetOpen, setSheetOpen] = useState(false);

  const title = trackTitle(detail);
  const artwork = sizeArtwork(detail.track.artwork_url, ARTWORK_SIZE);
  const { isLiked, isSaved } = detail.viewer;

  const toggleMenu = () => {
    if (menuAnchor) {
      setMenuAnchor(null);
      return;
    }
    const box = infoButton.current?.getBoundingClientRect();
    if (box) setMenuAnchor(infoMenuAnchor(box));
  };

  const share = () =>
    shareLink(title, trackShareUrl(kind, routeId, detail)).then(
      (outcome) => outcome === 'copied' && showCopied(),
      () => undefined, // a dismissed or failed share is not the listener's concern
    );

  const lyricsState: LyricsPageState = { trackName: title, artistName: trackArtistLine(detail) };

  return (
    <div className="catalog-page track-page">
      <Backdrop artwork={detail.track.artwork_url} size={BACKDROP_SIZE} />
      <div className="catalog-topbar">
        <button type="button" onClick={() => navigate(-1)}>
          Back
        </button>
        <button
          ref={infoButton}
          type="button"
          aria-label="Track info"
          aria-expanded={menuAnchor !== null}
          onClick={toggleMenu}
        >
          <Info size={20} aria-hidden="true" />
        </button>
      </div>
      {menuAnchor ? (
        <TrackInfoMenu
          anchor={menuAnchor}
          source={sourceLabel(detail)}
          updated={lastUpdated(detail)}
          onClose={() => setMenuAnchor(null)}
          toggle={infoButton}
        />
      ) : null}

      <div className="catalog-hero">
        {artwork ? (
          <img className="catalog-hero__art" src={artwork} alt="" />
        ) : (
          <div className="catalog-hero__art" aria-hidden="true">
            <Music size={96} />
          </div>
        )}
        <div>
          <h1 className="catalog-hero__title">{title}</h1>
          <LinkedLine line={artistLink(detail)} className="catalog-hero__line" />
          <LinkedLine line={albumLink(detail)} className="catalog-hero__line" />
          <p className="catalog-hero__line">{trackMetaLine(detail)}</p>
        </div>
      </div>

      <div className="catalog-actions">
        <button
          type="button"
          disabled={!isTrackPlayable(detail)}
          onClick={() => player.playTrack(trackPlayerTrack(detail, routeId), { source: 'Track' })}
        >
          <Play size={18} aria-hidden="true" /> {kind === 'apple' ? 'Preview' : 'Play'}
        </button>
        <button
          type="button"
          aria-label={isLiked ? 'Unlike' : 'Like'}
          aria-pressed={isLiked}
          onClick={() => void useTrackDetailCache.getState().toggleLike(kind, routeId)}
        >
          <Heart size={18} aria-hidden="true" fill={isLiked ? 'currentColor' : 'none'} />{' '}
          {detail.track.like_count}
        </button>
        <button
          type="button"
          aria-label={isSaved ? 'Unsave' : 'Save'}
          aria-pressed={isSaved}
          onClick={() => void useTrackDetailCache.getState().toggleSave(kind, routeId)}
        >
          <Bookmark size={18} aria-hidden="true" fill={isSaved ? 'currentColor' : 'none'} />{' '}
          {detail.track.save_count}
        </button>
        <button type="button" onClick={() => void share()}>
          <Share2 size={18} aria-hidden="true" /> Share
        </button>
        {kind === 'velko' ? (
          <button type="button" onClick={() => setSheetOpen(true)}>
            Add to playlist
          </button>
        ) : null}
      </div>

      <div className="track-secondary">
        {detail.kind === 'velko' && detail.track.has_lyrics ? (
          <Link to={lyricsPagePath(routeId)} state={lyricsState}>
            <Mic size={16} aria-hidden="true" /> Lyrics
          </Link>
        ) : null}
        {detail.kind === 'apple' && detail.track.source_id ? (
          <a href={appleMusicLink('song', detail.track.source_id)} target="_blank" rel="noopener noreferrer">
            Open in Apple Music
          </a>
        ) : null}
      </div>

      {shareHint ? (
        <p className="track-share-hint" role="status">
          {shareHint}
        </p>
      ) : null}

      {/* The comments section of own tracks joins here once it exists. */}
      {sheetOpen && kind === 'velko' ? (
        <AddToPlaylistSheet trackId={routeId} onClose={() => setSheetOpen(false)} />
      ) : null}
    </div>
  );
}
