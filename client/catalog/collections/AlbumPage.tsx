import { Bookmark, Heart, Play } from 'lucide-react';
import { Link, useParams } from 'react-router';
import { paths, sizeArtwork, webLink } from '../../api/display';
import { usePageMetadata } from '../../shared/metadata/usePageMetadata';
import { usePlayer } from '../../player/playerContext';
import type { AlbumReply } from '../records/collections';
import { CollectionLayout, HERO_SIZE, NumberedRow } from './CollectionLayout';
import { albumMetaLine, applePlayerTracks, collectionDescription, songLink } from './collectionDisplay';
import { fetchAppleAlbum, sendCollectionFlag } from './collectionRequests';
import { useOptimisticFlag } from '../../shared/optimistic/useOptimisticFlag';
import { useLatestLoad } from '../../shared/requests/useLatestLoad';

export const LOAD_ALBUM_FAILED = 'Couldnt load album';

/** `/albums/apple/:sourceId`: an Apple Music album, a fresh page for each album. */
export function AlbumPage() {
  const sourceId = useParams().sourceId ?? '';
  return <AlbumScreen key={sourceId} sourceId={sourceId} />;
}

function AlbumActions({ reply, title }: { reply: AlbumReply; title: string }) {
  const player = usePlayer();
  const albumId = reply.album.id;
  const send = (flag: 'albumLike' | 'albumSave') => async (on: boolean) => {
    if (albumId !== null) await sendCollectionFlag(flag, albumId, on);
  };
  const [liked, toggleLike] = useOptimisticFlag(reply.viewer.isLiked, send('albumLike'));
  const [saved, toggleSave] = useOptimisticFlag(reply.viewer.isSaved, send('albumSave'));
  const queue = applePlayerTracks(reply.songs, reply.artist.name ?? '');
  return (
    <>
      <button
        type="button"
        disabled={queue.length === 0}
        onClick={() => player.playQueue(queue, { startIndex: 0, source: title })}
      >
        <Play size={18} aria-hidden="true" /> Play
      </button>
      <button
        type="button"
        aria-pressed={liked}
        className={liked ? 'is-active' : undefined}
        onClick={() => albumId !== null && void toggleLike()}
      >
        <Heart size={18} aria-hidden="true" fill={liked ? 'currentColor' : 'none'} /> Like
      </button>
      <button
        type="button"
        aria-pressed={saved}
        className={saved ? 'is-active' : undefined}
        onClick={() => albumId !== null && void toggleSave()}
      >
        <Bookmark size={18} aria-hidden="true" fill={saved ? 'currentColor' : 'none'} /> Save
      </button>
    </>
  );
}

function AlbumScreen({ sourceId }: { sourceId: string }) {
  const {
    value: reply,
    loading,
    error,
    generation,
    reload,
  } = useLatestLoad(sourceId, fetchAppleAlbum, LOAD_ALBUM_FAILED);
  const title = reply?.album.name ?? 'Album';
  const artistName = reply?.artist.name ?? null;
  usePageMetadata({
    title: `${title} · Velko Music`,
    description: collectionDescription(title, artistName),
    image: sizeArtwork(reply?.album.artwork_url, HERO_SIZE),
    url: webLink(paths.appleAlbum(sourceId)),
    type: 'music.album',
  });

  const artistSourceId = reply?.artist.source_id;
  const subtitle = artistName ? (
    artistSourceId ? (
      <Link to={paths.appleArtist(artistSourceId)}>{artistName}</Link>
    ) : (
      artistName
    )
  ) : null;

  return (
    <CollectionLayout
      artwork={reply?.album.artwork_url ?? null}
      loading={loading}
      loadingText="Loading album…"
      error={error}
      onRetry={() => void reload()}
      hero={
        reply
          ? {
              title,
              subtitle,
              meta: albumMetaLine(reply),
              actions: <AlbumActions key={generation} reply={reply} title={title} />,
            }
          : null
      }
    >
      {reply ? (
        <section>
          <h2>Tracks</h2>
          <ol className="catalog-rows">
            {reply.songs.map((song, index) => (
              <NumberedRow
                key={`${song.id ?? ''}:${index}`}
                to={songLink(song)}
                position={index + 1}
                artwork={song.artwork_url ?? reply.album.artwork_url}
                title={song.name ?? 'Track'}
                subtitle={song.artist_name ?? artistName ?? 'Apple Music'}
                queueTrack={applePlayerTracks([song], artistName ?? '')[0] ?? null}
              />
            ))}
          </ol>
        </section>
      ) : null}
    </CollectionLayout>
  );
}
