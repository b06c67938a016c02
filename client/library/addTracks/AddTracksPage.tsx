import { useRef, useState } from 'react';
import { useNavigate, useParams } from 'react-router';
import { ChevronLeft, Plus, Search } from 'lucide-react';
import { sizeArtwork } from '../../api/display';
import { usePageMetadata } from '../../shared/metadata/usePageMetadata';
import { failureMessage } from '../../shared/failure/failureMessage';
import { usePlaylistCache } from '../data/playlistCache';
import { ADD_FAILED } from '../playlists/playlistTexts';
import { playlistPath } from '../playlists/playlistRoutes';
import type { VelkoTrack } from '../records/velkoTrack';
import { addPlaylistItem } from '../service/playlistRequests';
import { useTrackSearch } from './useTrackSearch';
import './AddTracksPage.css';
import { ArtworkPlaceholder } from '../../ui/ArtworkPlaceholder';
import { LoadFailure } from '../../ui/LoadFailure';

export const ADD_TRACKS_TITLE = 'Add tracks · Velko Music';
export const RESULT_ARTWORK_SIZE = 80;

/** The owner's display name, else the user name, else "Velko". */
export function resultOwnerName(track: VelkoTrack): string {
  return track.owner?.display_name || track.owner?.username || 'Velko';
}

export function AddTracksPage() {
  usePageMetadata({ title: ADD_TRACKS_TITLE });
  const playlistId = useParams().playlistId ?? '';
  const navigate = useNavigate();
  const search = useTrackSearch();
  const [addingId, setAddingId] = useState<string | null>(null);
  const [added, setAdded] = useState<ReadonlySet<string>>(new Set());
  const searchField = useRef<HTMLInputElement>(null);
  const [addError, setAddError] = useState<string | null>(null);

  // The listener goes on searching after an add: the focus stays in (or returns to) the field,
  // also from an add button the keyboard pressed, which turns disabled and would drop the focus.
  const add = async (track: VelkoTrack) => {
    if (addingId !== null) return;
    setAddingId(track.id);
    setAddError(null);
    try {
      await addPlaylistItem(playlistId, track.id);
      setAdded((held) => new Set(held).add(track.id));
      const cache = usePlaylistCache.getState();
      void cache.loadPlaylist(playlistId, true);
      void cache.loadMyPlaylists(true);
    } catch (failure) {
      setAddError(failureMessage(failure, ADD_FAILED));
    } finally {
      setAddingId(null);
      searchField.current?.focus();
    }
  };

  const showNothingFound =
    !search.searching && search.searchable && search.results.length === 0 && !search.error;

  return (
    <div className="add-tracks">
      <header className="add-tracks__header">
        <button type="button" onClick={() => navigate(playlistPath(playlistId))}>
          <ChevronLeft size={18} aria-hidden="true" /> Back
        </button>
        <h1>Add tracks</h1>
      </header>
      <label className="add-tracks__search">
        <Search size={18} aria-hidden="true" />
        <input
          ref={searchField}
          type="search"
          aria-label="Search Velko songs"
          placeholder="Search Velko songs"
          autoFocus
          value={search.query}
          onChange={(event) => search.setQuery(event.target.value)}
        />
      </label>
      {search.searching ? <p className="library-status">Searching…</p> : null}
      {search.error ? (
        <LoadFailure text={search.error} textClassName="add-tracks__error" onRetry={search.retry} />
      ) : null}
      {addError ? (
        <p className="add-tracks__error" role="alert">
          {addError}
        </p>
      ) : null}
      {showNothingFound ? <p className="library-status">No tracks found.</p> : null}
      <ul className="add-tracks__results">
        {search.results.map((track) => {
          const artwork = sizeArtwork(track.artwork_url, RESULT_ARTWORK_SIZE);
          const isAdded = added.has(track.id);
          return (
            <li key={track.id} className="add-tracks__row">
              {artwork ? <img src={artwork} alt="" /> : <ArtworkPlaceholder className="add-tracks__art" />}
              <span className="add-tracks__text">
                <span>{track.name}</span>
                <span className="add-tracks__owner">{resultOwnerName(track)}</span>
              </span>
              <button
                type="button"
                aria-label={isAdded ? undefined : 'Add track'}
                disabled={isAdded || addingId === track.id}
                onMouseDown={(event) => event.preventDefault()}
                onClick={() => void add(track)}
              >
                {isAdded ? 'Added' : <Plus size={18} aria-hidden="true" />}
              </button>
            </li>
          );
        })}
      </ul>
    </div>
  );
}
