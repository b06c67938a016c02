import { useEffect, useState } from 'react';
import { Check, Plus } from 'lucide-react';
import { countOf, sizeArtwork } from '../../api/display';
import { BottomSheet } from '../../ui/BottomSheet';
import { failureMessage } from '../../shared/failure/failureMessage';
import { DROPPED } from '../../shared/requests/requestScope';
import { useRequestScope } from '../../shared/requests/useRequestScope';
import { LOAD_PLAYLISTS_FAILED } from '../data/messages';
import { usePlaylistCache } from '../data/playlistCache';
import type { PlaylistSummary, TrackMembership } from '../records/playlistRecords';
import { addPlaylistItem, fetchTrackMemberships } from '../service/playlistRequests';
import './AddToPlaylistSheet.css';
import { ArtworkPlaceholder } from '../../ui/ArtworkPlaceholder';
import { LoadFailure } from '../../ui/LoadFailure';

export const UPDATE_FAILED = 'Couldnt update playlist';
export const SHEET_COVER_SIZE = 80;

const LOAD = 'load';
const CHANGE = 'change';

/** Playlist id → the item under which the track sits in it. */
export function membershipMap(memberships: readonly TrackMembership[]): Map<string, string> {
  return new Map(memberships.map((membership) => [membership.playlistId, membership.itemId]));
}

function rowSubtitle(playlist: PlaylistSummary): string {
  return playlist.track_count === null ? 'Playlist' : countOf(playlist.track_count, 'track');
}

/** "Add to playlist" for a track of the service's own catalogue: adds to or removes from own playlists. */
export function AddToPlaylistSheet({ trackId, onClose }: { trackId: string; onClose(): void }) {
  const myPlaylists = usePlaylistCache((s) => s.myPlaylists);
  const [loading, setLoading] = useState(true);
  const [loadError, setLoadError] = useState<string | null>(null);
  const [error, setError] = useState<string | null>(null);
  // Counts "Try again" after the sheet's lists failed to load.
  const [attempt, setAttempt] = useState(0);
  const [members, setMembers] = useState<ReadonlyMap<string, string>>(new Map());
  const [busyId, setBusyId] = useState<string | null>(null);
  // Ended when the sheet closes: nothing reaches a sheet that is gone.
  const requests = useRequestScope();

  useEffect(() => {
    // The sheet is mounted for each opening, so loading starts switched on.
    requests
      .latest(LOAD, (signal) =>
        Promise.all([
          usePlaylistCache.getState().loadMyPlaylists(true),
          fetchTrackMemberships(trackId, signal),
        ]),
      )
      .then(
        (answer) => {
          if (answer === DROPPED) return;
          setMembers(membershipMap(answer[1]));
          setLoadError(null);
          setLoading(false);
        },
        (failure: unknown) => {
          setLoadError(failureMessage(failure, LOAD_PLAYLISTS_FAILED));
          setLoading(false);
        },
      );
  }, [trackId, attempt, requests]);

  const reload = () => {
    setLoading(true);
    setLoadError(null);
    setAttempt((n) => n + 1);
  };

  const toggle = async (playlistId: string) => {
    if (busyId !== null) return;
    setBusyId(playlistId);
    setError(null);
    // The change itself is never cancelled; only what the sheet shows of it needs the sheet open.
    const open = requests.begin(CHANGE);
    try {
      const itemId = members.get(playlistId);
      if (itemId !== undefined) {
        await usePlaylistCache.getState().removeItem(playlistId, itemId);
        setMembers((held) => {
          const next = new Map(held);
          next.delete(playlistId);
          return next;
        });
      } else {
        await addPlaylistItem(playlistId, trackId);
        const memberships = await fetchTrackMemberships(trackId);
        if (open.isCurrent()) setMembers(membershipMap(memberships));
        const cache = usePlaylistCache.getState();
        void cache.loadPlaylist(playlistId, true);
        void cache.loadMyPlaylists(true);
      }
    } catch (failure) {
      if (open.isCurrent()) setError(failureMessage(failure, UPDATE_FAILED));
    } finally {
      if (open.isCurrent()) setBusyId(null);
    }
  };

  return (
    <BottomSheet title="Add to playlist" onClose={onClose}>
      <div className="add-to-playlist">
        {loading ? <p className="add-to-playlist__status">Loading…</p> : null}
        {loadError ? (
          <LoadFailure text={loadError} textClassName="add-to-playlist__error" onRetry={reload} />
        ) : null}
        {error ? (
          <p className="add-to-playlist__error" role="alert">
            {error}
          </p>
        ) : null}
        {!loading && myPlaylists.length === 0 ? (
          <p className="add-to-playlist__status">Make a playlist first from Library.</p>
        ) : null}
        <ul className="add-to-playlist__rows">
          {myPlaylists.map((playlist) => {
            const cover = sizeArtwork(playlist.image_url, SHEET_COVER_SIZE);
            const isMember = members.has(playlist.id);
            return (
              <li key={playlist.id}>
                <button
                  type="button"
                  className="add-to-playlist__row"
                  aria-pressed={isMember}
                  disabled={busyId === playlist.id}
                  onClick={() => void toggle(playlist.id)}
                >
                  {cover ? <img src={cover} alt="" /> : <ArtworkPlaceholder glyph="☰" />}
                  <span className="add-to-playlist__text">
                    <span>{playlist.name}</span>
                    <span className="add-to-playlist__sub">{rowSubtitle(playlist)}</span>
                  </span>
                  {isMember ? (
                    <Check size={18} aria-label="In playlist" />
                  ) : (
                    <Plus size={18} aria-label="Not in playlist" />
                  )}
                </button>
              </li>
            );
          })}
        </ul>
      </div>
    </BottomSheet>
  );
}
