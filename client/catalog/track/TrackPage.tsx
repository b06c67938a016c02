import { useEffect } from 'react';
import { useNavigate, useParams } from 'react-router';
import { sizeArtwork } from '../../api/display';
import { usePageMetadata } from '../../shared/metadata/usePageMetadata';
import { LoadFailure } from '../../ui/LoadFailure';
import type { TrackKind } from '../records/trackDetail';
import { trackKey, useTrackDetailCache } from './trackDetailCache';
import { trackArtistLine, trackShareUrl, trackTitle } from './trackDisplay';
import { TrackView } from './TrackView';
import '../shared/catalogPage.css';
import './TrackPage.css';
import { LoadingShapes } from '../../ui/LoadingShapes';

export const TRACK_PAGE_TITLE = 'Track · Velko Music';
export const TRACK_IMAGE_SIZE = 720;

/** The kind and id of the shown track, from whichever of the two track routes matched. */
function useTrackRoute(): { kind: TrackKind; id: string } {
  const { trackId, sourceId } = useParams();
  return sourceId !== undefined ? { kind: 'apple', id: sourceId } : { kind: 'velko', id: trackId ?? '' };
}

/** One track of either catalogue: `/tracks/:trackId` and `/tracks/apple/:sourceId`. */
export function TrackPage() {
  const { kind, id } = useTrackRoute();
  const key = trackKey(kind, id);
  // Selecting the detail itself (not its entry) keeps an identical reload from redrawing the page.
  const hasEntry = useTrackDetailCache((s) => s.byKey[key] !== undefined);
  const detail = useTrackDetailCache((s) => {
    const entry = s.byKey[key];
    return entry && entry.kind === kind ? entry.detail : null;
  });
  const loading = useTrackDetailCache((s) => s.loadingKeys[key] === true);
  const error = useTrackDetailCache((s) => s.errorsByKey[key]);
  const navigate = useNavigate();

  const load = (force: boolean) => {
    if (id === '') return;
    const cache = useTrackDetailCache.getState();
    void (kind === 'velko' ? cache.loadVelko(id, force) : cache.loadApple(id, force));
  };

  useEffect(() => {
    if (id === '') return;
    const cache = useTrackDetailCache.getState();
    void (kind === 'velko' ? cache.loadVelko(id) : cache.loadApple(id));
  }, [kind, id]);

  const title = detail ? trackTitle(detail) : null;
  const artist = detail ? trackArtistLine(detail) : '';
  usePageMetadata(
    detail && title !== null
      ? {
          title: `${title} · Velko Music`,
          description: artist ? `${title} by ${artist} on Velko Music` : `${title} on Velko Music`,
          image: sizeArtwork(detail.track.artwork_url, TRACK_IMAGE_SIZE),
          url: trackShareUrl(kind, id, detail),
          type: 'music.song',
        }
      : { title: TRACK_PAGE_TITLE },
  );

  if (id === '') return <p className="catalog-status">Missing track id</p>;
  if (loading && !hasEntry)
    return (
      <LoadingShapes
        text="Loading track…"
        layout="hero"
        count={0}
        className="catalog-page track-page__loading"
      />
    );
  if (error && !hasEntry) {
    return (
      <div className="catalog-page">
        <button type="button" onClick={() => navigate(-1)}>
          Back
        </button>
        <LoadFailure text={error} textClassName="catalog-error" onRetry={() => load(true)} />
      </div>
    );
  }
  if (!detail) return <p className="catalog-status">Track not found</p>;
  return <TrackView kind={kind} routeId={id} detail={detail} />;
}
