import { Play } from 'lucide-react';
import { Link, useParams } from 'react-router';
import { paths, sizeArtwork, webLink } from '../../api/display';
import { usePageMetadata } from '../../shared/metadata/usePageMetadata';
import { usePlayer } from '../../player/playerContext';
import { CollectionLayout, HERO_SIZE, NumberedRow } from './CollectionLayout';
import {
  collectionDescription,
  releaseMetaLine,
  releaseOwnerName,
  releasePlayerTracks,
} from './collectionDisplay';
import { fetchVelkoRelease } from './collectionRequests';
import { useLatestLoad } from '../../shared/requests/useLatestLoad';

export const LOAD_RELEASE_FAILED = 'Couldnt load release';

/** `/albums/velko/:releaseId`: a multi-track release of the service's own catalogue. */
export function ReleasePage() {
  const releaseId = useParams().releaseId ?? '';
  return <ReleaseScreen key={releaseId} releaseId={releaseId} />;
}

function ReleaseScreen({ releaseId }: { releaseId: string }) {
  const player = usePlayer();
  const {
    value: reply,
    loading,
    error,
    reload,
  } = useLatestLoad(releaseId, fetchVelkoRelease, LOAD_RELEASE_FAILED);
  const title = reply?.album.name ?? 'Release';
  const ownerName = reply ? releaseOwnerName(reply) : '';
  usePageMetadata({
    title: `${title} · Velko Music`,
    description: collectionDescription(title, ownerName),
    image: sizeArtwork(reply?.album.artwork_url, HERO_SIZE),
    url: webLink(paths.velkoRelease(releaseId)),
    type: 'music.album',
  });

  const username = reply?.owner?.username;
  const queue = reply ? releasePlayerTracks(reply) : [];

  return (
    <CollectionLayout
      artwork={reply?.album.artwork_url ?? null}
      loading={loading}
      loadingText="Loading release…"
      error={error}
      onRetry={() => void reload()}
      hero={
        reply
          ? {
              title,
              subtitle: username ? <Link to={paths.profile(username)}>{ownerName}</Link> : null,
              meta: releaseMetaLine(reply),
              actions: (
                <button
                  type="button"
                  disabled={queue.length === 0}
                  onClick={() => player.playQueue(queue, { startIndex: 0, source: title })}
                >
                  <Play size={18} aria-hidden="true" /> Play
                </button>
              ),
            }
          : null
      }
    >
      {reply ? (
        <section>
          <h2>Tracks</h2>
          <ol className="catalog-rows">
            {reply.tracks.map((track, index) => (
              <NumberedRow
                key={`${track.id}:${index}`}
                to={paths.velkoTrack(track.id)}
                position={index + 1}
                artwork={track.artwork_url ?? reply.album.artwork_url}
                title={track.name ?? 'Track'}
                subtitle={ownerName || null}
                queueTrack={queue.find((t) => t.id === track.id) ?? null}
              />
            ))}
          </ol>
        </section>
      ) : null}
    </CollectionLayout>
  );
}
