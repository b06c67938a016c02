import { sizeArtwork } from '../../api/display';
import type { ProfileSong } from '../../library/records/ownProfile';
import { BottomSheet } from '../../ui/BottomSheet';
import { useSongPicker } from './useSongPicker';
import './EditProfilePage.css';
import { ArtworkPlaceholder } from '../../ui/ArtworkPlaceholder';

const ROW_ARTWORK = 80;

/** "Profile song": search both catalogues and pick one track. */
export function SongPickerSheet({
  onPicked,
  onClose,
}: {
  onPicked: (song: ProfileSong) => void;
  onClose: () => void;
}) {
  const picker = useSongPicker((song) => {
    onPicked(song);
    onClose();
  });
  return (
    <BottomSheet title="Profile song" onClose={onClose}>
      <input
        className="song-picker-field"
        type="search"
        aria-label="Search tracks"
        placeholder="Search Velko or Apple Music"
        autoFocus
        value={picker.query}
        onChange={(event) => picker.type(event.target.value)}
      />
      {picker.searching ? <p className="edit-status">Searching…</p> : null}
      {picker.error ? (
        <p className="edit-error" role="alert">
          {picker.error}
        </p>
      ) : null}
      {picker.showsNothingFound ? <p className="edit-status">No tracks found.</p> : null}
      <ul className="song-picker-results">
        {picker.results.map((result) => {
          const artwork = sizeArtwork(result.artworkUrl, ROW_ARTWORK);
          return (
            <li key={result.key}>
              <button
                type="button"
                disabled={picker.picking === result.key}
                onClick={() => void picker.pick(result)}
              >
                {artwork ? <img src={artwork} alt="" /> : <ArtworkPlaceholder className="song-art" />}
                <span className="song-picker-text">
                  <span className="song-picker-name">{result.name}</span>
                  <span className="song-picker-artist">{result.artist}</span>
                </span>
              </button>
            </li>
          );
        })}
      </ul>
    </BottomSheet>
  );
}
