import { Mic } from 'lucide-react';
import { Link } from 'react-router';
import { appleMusicLink, sizeArtwork } from '../../api/display';
import { TrackCommentsSection } from '../../comments/TrackCommentsSection';
import { lyricsPagePath, type LyricsPageState } from '../../player/lyrics/lyricsPath';
import type { TrackDetail, TrackKind } from '../records/trackDetail';
import { Backdrop } from '../shared/Backdrop';
import { TrackActions } from './TrackActions';
import {
  albumLink,
  artistLink,
  trackArtistLine,
  trackMetaLine,
  trackTitle,
  type ArtistLink,
} from './trackDisplay';
import { TrackTopBar } from './TrackTopBar';
import { ArtworkPlaceholder } from '../../ui/ArtworkPlaceholder';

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
  const title = trackTitle(detail);
  const artwork = sizeArtwork(detail.track.artwork_url, ARTWORK_SIZE);
  const lyricsState: LyricsPageState = { trackName: title, artistName: trackArtistLine(detail) };

  return (
    <div className="catalog-page track-page">
      <Backdrop artwork={detail.track.artwork_url} size={BACKDROP_SIZE} />
      <TrackTopBar detail={detail} />

      <div className="catalog-hero">
        {artwork ? (
          <img className="catalog-hero__art" src={artwork} alt="" />
        ) : (
          <ArtworkPlaceholder className="catalog-hero__art" />
        )}
        <div>
          <h1 className="catalog-hero__title">{title}</h1>
          <LinkedLine line={artistLink(detail)} className="catalog-hero__line" />
          <LinkedLine line={albumLink(detail)} className="catalog-hero__line" />
          <p className="catalog-hero__line">{trackMetaLine(detail)}</p>
        </div>
      </div>

      <TrackActions kind={kind} routeId={routeId} detail={detail} />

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
      {detail.kind === 'velko' && (
        <TrackCommentsSection
          trackId={routeId}
          ownerId={detail.track.owner_id ?? detail.track.owner?.id ?? null}
          trackName={title}
        />
      )}
    </div>
  );
}
