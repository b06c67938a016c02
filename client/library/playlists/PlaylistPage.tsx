import { useEffect, useRef, useState, type MouseEvent } from 'react';
import { useNavigate, useParams } from 'react-router';
import { paths } from '../../api/display';
import { usePageMetadata } from '../../shared/metadata/usePageMetadata';
import { usePlayer, usePlayerState } from '../../player/playerContext';
import { useSession } from '../../session/SessionProvider';
import { ContextMenu, type ContextMenuEntry } from '../../ui/ContextMenu';
import { failureMessage } from '../../shared/failure/failureMessage';
import { usePlaylistCache } from '../data/playlistCache';
import type { PlaylistDetail, PlaylistItem } from '../records/playlistRecords';
import { DeleteThisPlaylistDialog } from './DeleteThisPlaylistDialog';
import { EditPlaylistSheet } from './EditPlaylistSheet';
import { PlaylistHero } from './PlaylistHero';
import { playlistMetadata } from './playlistMetadata';
import { playableTracks, queueSource, startIndexFor } from './playlistPlayback';
import { PlaylistOptionsMenu } from './PlaylistOptionsMenu';
import { addTracksPath, LIBRARY_PATH } from './playlistRoutes';
import { DELETE_FAILED, REMOVE_FAILED } from './playlistTexts';
import { PlaylistTrackRow } from './PlaylistTrackRow';
import { PlaylistTracks } from './PlaylistTracks';
import { sharePlaylistLink, shareTrackLink } from './sharePlaylist';
import { useCopiedHint } from '../../shared/share/useCopiedHint';
import './PlaylistPage.css';

export const PLAYLIST_MENU_WIDTH_PX = 190;
export const PLAYLIST_MENU_GAP_PX = 8;

type OpenMenu =
  { kind: 'playlist'; x: number; y: number } | { kind: 'track'; item: PlaylistItem; x: number; y: number };

export function PlaylistPage() {
  const playlistId = useParams().playlistId ?? '';
  const navigate = useNavigate();
  const { user } = useSession();
  const player = usePlayer();
  const currentTrackId = usePlayerState((s) => s.currentTrack?.id ?? null);
  const isPlaying = usePlayerState((s) => s.isPlaying);
  const entry = usePlaylistCache((s) => s.detailsById[playlistId]);
  const isLoading = usePlaylistCache((s) => Boolean(s.loadingIds[playlistId]));
  const isLoadingMore = usePlaylistCache((s) => Boolean(s.loadingMoreIds[playlistId]));
  const error = usePlaylistCache((s) => s.errorsById[playlistId] ?? null);
  const playlist: PlaylistDetail | null = entry?.playlist ?? null;
  const isOwner = Boolean(playlist && user && playlist.owner_id === user.id);

  const [menu, setMenu] = useState<OpenMenu | null>(null);
  const [actionError, setActionError] = useState<string | null>(null);
  const [removing, setRemoving] = useState<ReadonlySet<string>>(new Set());
  const [confirmingDelete, setConfirmingDelete] = useState(false);
  const [deleting, setDeleting] = useState(false);
  const [editing, setEditing] = useState(false);
  const { hint, showCopied, clear: clearHint } = useCopiedHint();
  const keepMenuOpen = useRef(false);
  const optionsButton = useRef<HTMLButtonElement>(null);

  usePageMetadata(playlistMetadata(playlistId, playlist));

  useEffect(() => {
    if (playlistId) void usePlaylistCache.getState().loadPlaylist(playlistId);
  }, [playlistId]);

  if (!playlist) {
    if (error && !isLoading) {
      return (
        <div className="playlist-page playlist-page--status">
          <p>{error}</p>
          <button
            type="button"
            onClick={() => void usePlaylistCache.getState().loadPlaylist(playlistId, true)}
          >
            Try again
          </button>
        </div>
      );
    }
    return (
      <div className="playlist-page playlist-page--status">
        <p>Loading playlist…</p>
      </div>
    );
  }

  const items = playlist.items;
  const source = queueSource(playlist.name);
  const playAll = () => {
    const queue = playableTracks(items);
    if (queue.length > 0) player.playQueue(queue, { startIndex: 0, source });
  };
  const playFrom = (item: PlaylistItem) => {
    if (!item.track?.music_url) return;
    const queue = playableTracks(items);
    const index = startIndexFor(queue, item.track.id);
    if (index >= 0) player.playQueue(queue, { startIndex: index, source });
  };

  const openPlaylistMenuAt = (x: number, y: number) => {
    clearHint();
    setMenu({ kind: 'playlist', x, y });
  };
  const onOptions = () => {
    if (menu?.kind === 'playlist') {
      setMenu(null);
      return;
    }
    const box = optionsButton.current?.getBoundingClientRect();
    if (box) openPlaylistMenuAt(box.right - PLAYLIST_MENU_WIDTH_PX, box.bottom + PLAYLIST_MENU_GAP_PX);
  };
  const onHeroContextMenu = (event: MouseEvent) => {
    event.preventDefault();
    openPlaylistMenuAt(event.clientX, event.clientY);
  };
  const closeMenu = () => {
    if (keepMenuOpen.current) {
      keepMenuOpen.current = false;
      return;
    }
    setMenu(null);
  };

  const sharePlaylist = () => {
    keepMenuOpen.current = true;
    sharePlaylistLink(playlist.name, playlist.id).then(
      (outcome) => (outcome === 'copied' ? showCopied() : setMenu(null)),
      () => setMenu(null),
    );
  };

  const removeItem = async (item: PlaylistItem) => {
    setRemoving((held) => new Set(held).add(item.id));
    setActionError(null);
    try {
      await usePlaylistCache.getState().removeItem(playlistId, item.id);
    } catch (failure) {
      setActionError(failureMessage(failure, REMOVE_FAILED));
    } finally {
      setRemoving((held) => {
        const next = new Set(held);
        next.delete(item.id);
        return next;
      });
    }
  };

  const confirmDelete = async () => {
    if (!isOwner || deleting) return;
    setDeleting(true);
    setActionError(null);
    try {
      await usePlaylistCache.getState().deletePlaylist(playlistId);
      navigate(LIBRARY_PATH, { replace: true });
    } catch (failure) {
      setConfirmingDelete(false);
      setActionError(failureMessage(failure, DELETE_FAILED));
    } finally {
      setDeleting(false);
    }
  };

  // Made once per drawing of the page, so rows mounted while the list scrolls find the others unchanged.
  const openTrackMenu = (item: PlaylistItem, x: number, y: number) => setMenu({ kind: 'track', item, x, y });
  const closeTrackMenu = () => setMenu(null);

  const trackMenuEntries = (item: PlaylistItem): ContextMenuEntry[] => {
    const track = item.track;
    const entries: ContextMenuEntry[] = [];
    if (track)
      entries.push({
        label: 'Go to song',
        onSelect: () => navigate(paths.velkoTrack(track.id)),
      });
    entries.push({ label: 'Play', onSelect: () => playFrom(item), disabled: !track?.music_url });
    if (track)
      entries.push({
        label: 'Share',
        onSelect: () => void shareTrackLink(track.name, track.id).catch(() => undefined),
      });
    if (isOwner)
      entries.push({ label: 'Remove from Playlist', onSelect: () => void removeItem(item), danger: true });
    return entries;
  };

  return (
    <div className="playlist-page">
      <PlaylistHero
        playlist={playlist}
        isOwner={isOwner}
        optionsButton={optionsButton}
        onOptions={onOptions}
        onContextMenu={onHeroContextMenu}
        onPlayAll={playAll}
      />
      {actionError ? (
        <p className="playlist-page__error" role="alert">
          {actionError}
        </p>
      ) : null}
      {items.length === 0 ? (
        <section className="playlist-page__empty">
          <p>This playlist is empty.</p>
          {isOwner ? (
            <button
              type="button"
              className="button-primary"
              onClick={() => navigate(addTracksPath(playlistId))}
            >
              Add tracks
            </button>
          ) : null}
        </section>
      ) : (
        <PlaylistTracks
          playlistId={playlistId}
          items={items}
          hasMore={playlist.pagination.hasMore}
          isLoadingMore={isLoadingMore}
          renderRow={(item, index, top) => (
            <PlaylistTrackRow
              key={item.id}
              item={item}
              index={index}
              top={top}
              highlighted={isPlaying && item.track !== null && item.track.id === currentTrackId}
              removing={removing.has(item.id)}
              menuOpen={menu?.kind === 'track' && menu.item.id === item.id}
              onPlay={playFrom}
              onOpenMenu={openTrackMenu}
              onCloseMenu={closeTrackMenu}
            />
          )}
        />
      )}
      {menu?.kind === 'playlist' ? (
        <PlaylistOptionsMenu
          x={menu.x}
          y={menu.y}
          isOwner={isOwner}
          hint={hint}
          onClose={closeMenu}
          onShare={sharePlaylist}
          onEdit={() => setEditing(true)}
          onAddTracks={() => navigate(addTracksPath(playlistId))}
          onDelete={() => setConfirmingDelete(true)}
        />
      ) : null}
      {menu?.kind === 'track' ? (
        <ContextMenu
          x={menu.x}
          y={menu.y}
          onClose={() => setMenu(null)}
          entries={trackMenuEntries(menu.item)}
        />
      ) : null}
      {editing ? <EditPlaylistSheet playlist={playlist} onClose={() => setEditing(false)} /> : null}
      {confirmingDelete ? (
        <DeleteThisPlaylistDialog
          deleting={deleting}
          onConfirm={() => void confirmDelete()}
          onClose={() => setConfirmingDelete(false)}
        />
      ) : null}
    </div>
  );
}
