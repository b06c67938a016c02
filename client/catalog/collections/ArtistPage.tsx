import { Play, UserPlus } from 'lucide-react';
import { Link, useParams } from 'react-router';
import { paths, sizeArtwork, webLink } from '../../api/display';
import { usePageMetadata } from '../../shared/metadata/usePageMetadata';
import { usePlayer } from '../../player/playerContext';
import type { ArtistReply } from '../records/collections';
import { yearPrefix } from '../shared/format';
import { CollectionLayout, HERO_SIZE, NumberedRow } from './CollectionLayout';
import { applePlayerTracks, songLink, TOP_SONGS } from './collectionDisplay';
import { fetchAppleArtist, requestFullDiscography, sendCollectionFlag } from './collectionRequests';
import { useOptimisticFlag } from '../../shared/optimistic/useOptimisticFlag';
import { useLatestLoad } from '../../shared/requests/useLatestLoad';
import { ArtworkPlaceholder } from '../../ui/ArtworkPlaceholder';

export const LOAD_ARTIST_FAILED = 'Couldnt load artist';
export const ALBUM_TILE_SIZE = 300;

/** `/artists/apple/:sourceId`: an Apple Music artist with top songs and albums. */
export function ArtistPage() {
  const sourceId = useParams().sourceId ?? '';
  return <ArtistScreen key={sourceId} sourceId={sourceId} />;
}

interface ArtistActionsProps {
  reply: ArtistReply;
  title: string;
  discographyRunning: boolean;
  onLoadDiscography(): void;
}

function ArtistActions({ reply, title, discographyRunning, onLoadDiscography }: ArtistActionsProps) {
  const player = usePlayer();
  const artistId = reply.artist.id;
  const [following, toggleFollow] = useOptimisticFlag(reply.viewer.isFan, async (on) => {
    if (artistId !== null) await sendCollectionFlag('artistFollow', artistId, on);
  });
  const queue = applePlayerTracks(
    reply.songs.map((song) => ({ ...song, artist_name: null })),
    reply.artist.name ?? '',
  );
  return (
    <>
      <button
        type="button"
        disabled={queue.length === 0}
        onClick={() => player.playQueue(queue, { startIndex: 0, source: title })}
      >
        <Play size={18} aria-hidden="true" /> Play
      </button>
      {reply.viewer.isOwner ? (
        <button type="button" disabled>
          You manage this artist
        </button>
      ) : (
        <button
          type="button"
          aria-pressed={following}
          className={following ? 'is-active' : undefined}
          onClick={() => artistId !== null && void toggleFollow()}
        >
          <UserPlus size={18} aria-hidden="true" /> {following ? 'Following' : 'Follow'}
        </button>
      )}
      {reply.artist.has_full_discography === false ? (
        <button type="button" disabled={discographyRunning} onClick={onLoadDiscography}>
          {discographyRunning ? 'Loading…' : 'Load discography'}
        </button>
      ) : null}
    </>
  );
}

function ArtistScreen({ sourceId }: { sourceId: string }) {
  const {
    value: reply,
    loading,
    error,
    generation,
    reload,
    runThenReload,
  } = useLatestLoad(sourceId, fetchAppleArtist, LOAD_ARTIST_FAILED);
  const title = reply?.artist.name ?? 'Artist';
  usePageMetadata({
    title: `${title} · Velko Music`,
    description: reply?.artist.name ? `${reply.artist.name} on Velko Music` : 'Artist on Velko Music',
    image: sizeArtwork(reply?.artist.image_url, HERO_SIZE),
    url: webLink(paths.appleArtist(sourceId)),
    type: 'profile',
  });

  const albums = reply?.albums.filter((album) => album.source_id !== null) ?? [];

  return (
    <CollectionLayout
      artwork={reply?.artist.image_url ?? null}
      round
      loading={loading}
      loadingText="Loading artist…"
      error={error}
      onRetry={() => void reload()}
      hero={
        reply
          ? {
              title,
              subtitle: null,
              meta: 'Apple Music Artist',
              actions: (
                <ArtistActions
                  key={generation}
                  reply={reply}
                  title={title}
                  discographyRunning={loading}
                  onLoadDiscography={() => void runThenReload(() => requestFullDiscography(sourceId))}
                />
              ),
            }
          : null
      }
    >
      {reply && reply.songs.length > 0 ? (
        <section>
          <h2>Top songs</h2>
          <ol className="catalog-rows">
            {reply.songs.slice(0, TOP_SONGS).map((song, index) => (
              <NumberedRow
                key={`${song.id ?? ''}:${index}`}
                to={songLink(song)}
                position={index + 1}
                artwork={song.artwork_url}
                title={song.name ?? 'Track'}
                queueTrack={applePlayerTracks([song], reply.artist.name ?? '')[0] ?? null}
              />
            ))}
          </ol>
        </section>
      ) : null}
      {albums.length > 0 ? (
        <section>
          <h2>Albums</h2>
          <div className="catalog-grid">
            {albums.map((album, index) => {
              const art = sizeArtwork(album.artwork_url, ALBUM_TILE_SIZE);
              const year = yearPrefix(album.release_date);
              return (
                <Link
                  key={`${album.source_id}:${index}`}
                  className="catalog-tile"
                  to={paths.appleAlbum(album.source_id ?? '')}
                >
                  {art ? (
                    <img src={art} alt="" />
                  ) : (
                    <ArtworkPlaceholder className="catalog-tile__glyph" glyph="♪" />
                  )}
                  <span>{album.name ?? 'Album'}</span>
                  {year ? <span className="catalog-row__sub">{year}</span> : null}
                </Link>
              );
            })}
          </div>
        </section>
      ) : null}
    </CollectionLayout>
  );
}
