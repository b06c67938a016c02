import { useEffect } from 'react';
import { useNavigate } from 'react-router';
import { Music, Search, User } from 'lucide-react';
import { appleItemPath, sizeArtwork, type AppleMusicKind } from '../../api/display';
import { useAppleLibraryCache } from '../data/appleLibraryCache';
import { appleOnly, type CatalogItem } from '../../shared/records/catalogItem';
import { APPLE_SEARCH_PATH, appleBrowsePath } from '../playlists/playlistRoutes';
import { LoadingShapes } from '../../ui/LoadingShapes';
import { LoadFailure } from '../../ui/LoadFailure';

export const RAIL_TILE_LIMIT = 12;
export const TILE_ARTWORK_SIZE = 260;

function Tile({ kind, item }: { kind: AppleMusicKind; item: CatalogItem }) {
  const navigate = useNavigate();
  const image = sizeArtwork(kind === 'artist' ? item.image_url : item.artwork_url, TILE_ARTWORK_SIZE);
  const Fallback = kind === 'artist' ? User : Music;
  return (
    <button
      type="button"
      className={`apple-tile apple-tile--${kind}`}
      onClick={() => navigate(appleItemPath(kind, item))}
    >
      {image ? (
        <img className="apple-tile__art" src={image} alt="" />
      ) : (
        <Fallback className="apple-tile__art" aria-hidden="true" />
      )}
      <span className="apple-tile__name">{item.name}</span>
      {kind === 'artist' ? <span className="apple-tile__sub">Artist</span> : null}
      {kind !== 'artist' && item.artist_name ? (
        <span className="apple-tile__sub">{item.artist_name}</span>
      ) : null}
    </button>
  );
}

interface RailProps {
  title: string;
  kind: AppleMusicKind;
  items: CatalogItem[];
  emptyText?: string;
  seeAll?: string;
}

function Rail({ title, kind, items, emptyText, seeAll }: RailProps) {
  const navigate = useNavigate();
  return (
    <section className="apple-rail" aria-label={title}>
      <header className="apple-rail__header">
        <h2>{title}</h2>
        {seeAll ? (
          <button type="button" onClick={() => navigate(seeAll)}>
            See all
          </button>
        ) : null}
      </header>
      {items.length === 0 && emptyText ? <p className="library-status">{emptyText}</p> : null}
      <div className="apple-rail__tiles">
        {items.slice(0, RAIL_TILE_LIMIT).map((item) => (
          <Tile key={item.id} kind={kind} item={item} />
        ))}
      </div>
    </section>
  );
}

export function AppleMusicTab() {
  const navigate = useNavigate();
  const liked = appleOnly(useAppleLibraryCache((s) => s.likedSongs));
  const saved = appleOnly(useAppleLibraryCache((s) => s.savedSongs));
  const songs = appleOnly(useAppleLibraryCache((s) => s.trendingSongs));
  const albums = appleOnly(useAppleLibraryCache((s) => s.trendingAlbums));
  const artists = appleOnly(useAppleLibraryCache((s) => s.trendingArtists));
  const isLoadingMusic = useAppleLibraryCache((s) => s.isLoadingMusic);
  const isLoadingTrending = useAppleLibraryCache((s) => s.isLoadingTrending);
  const musicError = useAppleLibraryCache((s) => s.musicError);
  const trendingError = useAppleLibraryCache((s) => s.trendingError);

  useEffect(() => {
    const cache = useAppleLibraryCache.getState();
    void cache.loadMyMusic();
    void cache.loadTrendingPreview();
  }, []);

  return (
    <section className="library-tab">
      <button type="button" className="library-tab__create" onClick={() => navigate(APPLE_SEARCH_PATH)}>
        <Search size={18} aria-hidden="true" /> Search Apple Music
      </button>
      {musicError ? (
        <LoadFailure
          text={musicError}
          textClassName="library-status"
          onRetry={() => void useAppleLibraryCache.getState().loadMyMusic(true)}
        />
      ) : null}
      {trendingError ? (
        <LoadFailure
          text={trendingError}
          textClassName="library-status"
          onRetry={() => void useAppleLibraryCache.getState().loadTrendingPreview(true)}
        />
      ) : null}
      {isLoadingMusic && liked.length === 0 && saved.length === 0 ? (
        <LoadingShapes text="Loading your music…" layout="rails" count={2} />
      ) : (
        <>
          <Rail title="Saved Tracks" kind="song" items={saved} emptyText="No saved Apple Music tracks yet." />
          <Rail title="Liked Tracks" kind="song" items={liked} emptyText="No liked Apple Music tracks yet." />
        </>
      )}
      {isLoadingTrending && songs.length === 0 && albums.length === 0 ? (
        <LoadingShapes text="Loading trending…" layout="rails" count={2} />
      ) : (
        <>
          {songs.length > 0 ? (
            <Rail title="Trending Songs" kind="song" items={songs} seeAll={appleBrowsePath('songs')} />
          ) : null}
          {albums.length > 0 ? (
            <Rail title="Trending Albums" kind="album" items={albums} seeAll={appleBrowsePath('albums')} />
          ) : null}
          {artists.length > 0 ? (
            <Rail
              title="Trending Artists"
              kind="artist"
              items={artists}
              seeAll={appleBrowsePath('artists')}
            />
          ) : null}
        </>
      )}
    </section>
  );
}
