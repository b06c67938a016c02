import type { ReactNode } from 'react';
import { Link } from 'react-router';
import { countOf, paths, sizeArtwork } from '../../api/display';
import { followedArtistLink, likedSongLink } from '../records/profileMusic';
import { fetchFollowedArtists, fetchLikedSongs, fetchProfilePlaylists } from '../service/profileListRequests';
import { useProfileMusic } from './useProfileMusic';
import './MusicTab.css';
import { ArtworkPlaceholder } from '../../ui/ArtworkPlaceholder';
import { LoadingShapes } from '../../ui/LoadingShapes';
import { LoadFailure } from '../../ui/LoadFailure';

export const LOAD_MUSIC_FAILED = 'Couldnt load music';
const ARTWORK_SIZE = 120;

async function loadTaste(username: string | null, signal: AbortSignal) {
  const [songs, artists, playlists] = await Promise.all([
    fetchLikedSongs(username, signal),
    fetchFollowedArtists(username, signal),
    fetchProfilePlaylists(username, signal),
  ]);
  return { songs, artists, playlists };
}

function Tile(props: {
  to: string;
  image: string | null;
  fallback: string;
  round?: boolean;
  title: string;
  line?: string;
}) {
  const image = sizeArtwork(props.image, ARTWORK_SIZE);
  return (
    <li>
      <Link className={props.round ? 'music-tile music-tile-round' : 'music-tile'} to={props.to}>
        {image ? (
          <img src={image} alt="" />
        ) : (
          <ArtworkPlaceholder className="music-tile-fallback" glyph={props.fallback} />
        )}
        <span className="music-tile-title">{props.title}</span>
        {props.line ? <span className="music-tile-line">{props.line}</span> : null}
      </Link>
    </li>
  );
}

function Section({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className="music-section">
      <h2>{title}</h2>
      <ul className="music-tiles">{children}</ul>
    </section>
  );
}

/** A listener's taste: liked songs, followed artists and playlists, loaded together. */
export function ListenerMusic({ username }: { username: string | null }) {
  const music = useProfileMusic(
    JSON.stringify(['taste', username]),
    (signal) => loadTaste(username, signal),
    LOAD_MUSIC_FAILED,
  );
  if (music.loading)
    return <LoadingShapes text="Loading music…" layout="tiles" count={6} className="music-tab__loading" />;
  if (music.error || !music.value)
    return (
      <LoadFailure
        text={music.error ?? LOAD_MUSIC_FAILED}
        textClassName="profile-error"
        onRetry={() => void music.reload()}
      />
    );
  const { songs, artists, playlists } = music.value;
  if (songs.length + artists.length + playlists.length === 0)
    return <p className="profile-status">No music to show yet.</p>;
  return (
    <>
      {songs.length > 0 ? (
        <Section title="Liked songs">
          {songs.map((song) => (
            <Tile
              key={song.id}
              to={likedSongLink(song)}
              image={song.artwork_url}
              fallback="♪"
              title={song.name}
              line={song.artist_name}
            />
          ))}
        </Section>
      ) : null}
      {artists.length > 0 ? (
        <Section title="Following artists">
          {artists.map((artist) => (
            <Tile
              key={artist.id}
              to={followedArtistLink(artist)}
              image={artist.image_url}
              fallback="◎"
              round
              title={artist.name}
            />
          ))}
        </Section>
      ) : null}
      {playlists.length > 0 ? (
        <Section title="Playlists">
          {playlists.map((playlist) => (
            <Tile
              key={playlist.id}
              to={paths.playlist(playlist.id)}
              image={playlist.image_url}
              fallback="☰"
              title={playlist.name}
              line={playlist.count !== null ? countOf(playlist.count, 'track') : undefined}
            />
          ))}
        </Section>
      ) : null}
    </>
  );
}
