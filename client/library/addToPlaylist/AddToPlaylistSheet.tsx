import { useEffect, useRef, useState } from 'react';
import { Check, Plus } from 'lucide-react';
import { sizeArtwork } from '../../api/display';
import { BottomSheet } from '../../ui/BottomSheet';
import { failureMessage } from '../../shared/failure/failureMessage';
import { LOAD_PLAYLISTS_FAILED } from '../data/messages';
import { playlistCache } from '../data/playlistCache';
import type { PlaylistSummary, TrackMembership } from '../records/playlistRecords';
import { addPlaylistItem, fetchTrackMemberships } from '../service/playlistRequests';
import './AddToPlaylistSheet.css';

export const UPDATE_FAILED = 'Couldnt update playlist';
export const SHEET_COVER_SIZE = 80;

/** Playlist id → the item under which the track sits in it. */
export function membershipMap(memberships: readonly TrackMembership[]): Map<string, string> {
  return new Map(memberships.map((membership) => [membership.playlistId, membership.itemId]));
}

function rowSubtitle(playlist: PlaylistSummary): string {
  return playlist.track_count === null ? 'Playlist' : `${playlist.track_count} tracks`;
}

/** "Add to playlist" for a track of the service's own catalogue: adds to or removes from own playlists. */
export function AddToPlaylistSheet({ trackId, onClose }: { trackId: string; onClose(): void }) {
  const myPlaylists = playlistCache((s) => s.myPlaylists);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);
  const [members, setMembers] = useState<ReadonlyMap<string, string>>(new Map());
  const [busyId, setBusyId] = useState<string | null>(null);
  const open = useRef(true);

  useEffect(() => {
    // The sheet is mounted for each opening, so loading starts switched on.
    open.current = true;
    Promise.all([playlistCache.getState().loadMyPlaylists(true), fetchTrackMemberships(trackId)]).then(
      ([, memberships]) => {
        if (!open.current) return;
        setMembers(membershipMap(memberships));
        setLoading(false);
      },
      (failure: unknown) => {
        if (!open.current) return;
        setError(failureMessage(failure, LOAD_PLAYLISTS_FAILED));
        setLoading(false);
      },
    );
    return () => {
      open.current = false;
    };
  }, [trackId]);

  const toggle = async (playlistId: string) => {
    if (busyId !== null) return;
    setBusyId(playlistId);
    setError(null);
    try {
      const itemId = members.get(playlistId);
      if (itemId !== undefined) {
        await playlistCache.getState().removeItem(playlistId, itemId);
        setMembers((held) => {
          const next = new Map(held);
          next.delete(playlistId);
          return next;
        });
      } else {
        await addPlaylistItem(playlistId, trackId);
        const memberships = await fetchTrackMemberships(trackId);
        if (open.current) setMembers(membershipMap(memberships));
        const cache = playlistCache.getState();
        void cache.loadPlaylist(playlistId, true);
        void cache.loadMyPlaylists(true);
      }
    } catch (failure) {
      if (open.current) setError(failureMessage(failure, UPDATE_FAILED));
    } finally {
      if (open.current) setBusyId(null);
    }
  };

  return (
    <BottomSheet title="Add to playlist" onClose={onClose}>
      <div className="add-to-playlist">
        {loading ? <p className="add-to-playlist__status">Loading…</p> : null}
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
                  {cover ? <img src={cover} alt="" /> : <span aria-hidden="true">☰</span>}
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
