import { Link } from 'react-router';
import { paths, sizeArtwork } from '../../api/display';
import type { DiscoverSections, RailTrack } from '../records/discover';
import { avatarLetter, playlistTileSubtitle } from './discoverDisplay';
import { ArtworkPlaceholder } from '../../ui/ArtworkPlaceholder';

export const SPOTLIGHT_SIZE = 720;
export const TILE_SIZE = 300;
export const AVATAR_SIZE = 180;

function Art({ url, size }: { url: string | null; size: number }) {
  const sized = sizeArtwork(url, size);
  return sized ? <img src={sized} alt="" /> : <ArtworkPlaceholder className="catalog-tile__glyph" />;
}

function TrackRail({ title, tracks }: { title: string; tracks: RailTrack[] }) {
  if (tracks.length === 0) return null;
  return (
    <section>
      <h2>{title}</h2>
      <div className="discover-rail">
        {tracks.map((track) => (
          <Link key={track.id} className="catalog-tile" to={paths.velkoTrack(track.id)}>
            <Art url={track.artwork_url} size={TILE_SIZE} />
            <span>{track.name ?? ''}</span>
            <span className="catalog-row__sub">{track.artistLine || 'Unknown artist'}</span>
          </Link>
        ))}
      </div>
    </section>
  );
}

/** The editorial rails, each only when it has entries. */
export function DiscoverRails({ sections }: { sections: DiscoverSections }) {
  const spotlight = sections.artistSpotlight;
  const openSpotlight = () => {
    if (spotlight?.link) window.open(spotlight.link, '_blank', 'noopener,noreferrer');
  };
  return (
    <>
      {spotlight ? (
        <button type="button" className="discover-spotlight" onClick={openSpotlight}>
          <Art url={spotlight.image_url} size={SPOTLIGHT_SIZE} />
          <span className="catalog-row__sub">Artist Spotlight</span>
          <strong>{spotlight.name ?? ''}</strong>
          {spotlight.subtitle ? <span>{spotlight.subtitle}</span> : null}
        </button>
      ) : null}
      <TrackRail title="For You" tracks={sections.forYou} />
      <TrackRail title="Trending on Velko" tracks={sections.trendingVelkoTracks} />
      <TrackRail title="New Releases" tracks={sections.newVelkoReleases} />
      {sections.featuredPlaylists.length > 0 ? (
        <section>
          <h2>Featured Playlists</h2>
          <div className="discover-rail">
            {sections.featuredPlaylists.map((playlist) => (
              <Link key={playlist.id} className="catalog-tile" to={paths.playlist(playlist.id)}>
                <Art url={playlist.image_url} size={TILE_SIZE} />
                <span>{playlist.name ?? ''}</span>
                <span className="catalog-row__sub">{playlistTileSubtitle(playlist)}</span>
              </Link>
            ))}
          </div>
        </section>
      ) : null}
      {sections.popularProfiles.length > 0 ? (
        <section>
          <h2>Popular Creators</h2>
          <div className="discover-rail">
            {sections.popularProfiles.map((user, index) => {
              const avatar = sizeArtwork(user.avatar_url, AVATAR_SIZE);
              const body = (
                <>
                  {avatar ? (
                    <img className="catalog-row__round" src={avatar} alt="" />
                  ) : (
                    <ArtworkPlaceholder
                      className="catalog-tile__glyph catalog-row__round catalog-tile__initial"
                      glyph={avatarLetter(user.username)}
                    />
                  )}
                  <span>{user.display_name ?? user.username ?? ''}</span>
                  {user.username ? <span className="catalog-row__sub">@{user.username}</span> : null}
                </>
              );
              return user.username ? (
                <Link key={user.id ?? index} className="catalog-tile" to={paths.profile(user.username)}>
                  {body}
                </Link>
              ) : (
                <div key={user.id ?? index} className="catalog-tile">
                  {body}
                </div>
              );
            })}
          </div>
        </section>
      ) : null}
    </>
  );
}
