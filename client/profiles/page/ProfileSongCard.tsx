import { Link } from 'react-router';
import { sizeArtwork, trackLink } from '../../api/display';
import type { ProfileSong } from '../../library/records/ownProfile';
import './ProfileSongCard.css';
import { ArtworkPlaceholder } from '../../ui/ArtworkPlaceholder';

const ARTWORK_SIZE = 120;

/** An Apple song may come with a source id and no source. */
function songLink(song: ProfileSong): string {
  const source = song.source || (song.source_id ? 'apple_music' : 'velko');
  return trackLink({ id: song.id, source, sourceId: song.source_id });
}

/** The profile song as a card linking to its track page. */
export function ProfileSongCard({ song }: { song: ProfileSong }) {
  const artwork = sizeArtwork(song.artwork_url, ARTWORK_SIZE);
  return (
    // The group says what the card is; the link is named by what it shows, the song and its artist.
    <div role="group" aria-label="Profile song">
      <Link className="profile-song" to={songLink(song)}>
        {artwork ? <img src={artwork} alt="" /> : <ArtworkPlaceholder className="profile-song-icon" />}
        <span className="profile-song-text">
          <span className="profile-song-name">{song.name}</span>{' '}
          <span className="profile-song-artist">{song.artist.name}</span>
        </span>
      </Link>
    </div>
  );
}

/** The own profile without a song: an invitation to pick one. */
export function ProfileSongInvitation() {
  return (
    <Link className="profile-song profile-song-invite" to="/me/edit?song=1">
      Add a track that represents your sound.
    </Link>
  );
}
