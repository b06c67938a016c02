import { useEffect, useRef, useState, type MouseEvent } from 'react';
import { useNavigate, useParams } from 'react-router';
import { paths } from '../../api/display';
import { usePlayer, usePlayerState } from '../../player/playerContext';
import { useQueueEntries } from '../../player/queue/queueMenu';
import { useSession } from '../../session/SessionProvider';
import { usePageMetadata } from '../../shared/metadata/usePageMetadata';
import { ContextMenu } from '../../ui/ContextMenu';
import { usePlaylistCache } from '../data/playlistCache';
import type { PlaylistDetail, PlaylistItem } from '../records/playlistRecords';
import { DeleteThisPlaylistDialog } from './DeleteThisPlaylistDialog';
import { EditPlaylistSheet } from './EditPlaylistSheet';
import { PlaylistHero } from './PlaylistHero';
import { playlistMetadata } from './playlistMetadata';
import { playableTracks, queueSource, startIndexFor, toPlayerTrack } from './playlistPlayback';
import { PlaylistOptionsMenu } from './PlaylistOptionsMenu';
import { addTracksPath } from './playlistRoutes';
import { trackMenuEntries } from './playlistTrackMenu';
import { PlaylistTrackRow } from './PlaylistTrackRow';
import { PlaylistTracks } from './PlaylistTracks';
import { shareTrackLink } from './sharePlaylist';
import { usePlaylistChanges } from './usePlaylistChanges';
import { usePlaylistMenu } from './usePlaylistMenu';
import './PlaylistPage.css';
import { LoadingShapes } from '../../ui/LoadingShapes';
import { LoadFailure } from '../../ui/LoadFailure';

export const PLAYLIST_MENU_WIDTH_PX = 190;
export const PLAYLIST_MENU_GAP_PX = 8;

type OpenMenu =
  { kind: 'playlist'; x: number; y: number } | { kind: 'track'; item: PlaylistItem; x: number; y: number };

/** `/library/playlists/:playlistId`: the playlist from the cache, loaded on opening. */
export function PlaylistPage() {
  const playlistId = useParams().playlistId ?? '';
  const entry = usePlaylistCache((s) => s.detailsById[playlistId]);
  const isLoading = usePlaylistCache((s) => Boolean(s.loadingIds[playlistId]));
  const error = usePlaylistCache((s) => s.errorsById[playlistId] ?? null);
  const playlist: PlaylistDetail | null = entry?.playlist ?? null;

  usePageMetadata(playlistMetadata(playlistId, playlist));

  useEffect(() => {
    if (playlistId) void usePlaylistCache.getState().loadPlaylist(playlistId);
  }, [playlistId]);

  if (playlist) return <PlaylistView playlist={playlist} />;
  return (
    <div className="playlist-page playlist-page--status">
      {error && !isLoading ? (
        <LoadFailure
          text={error}
          onRetry={() => void usePlaylistCache.getState().loadPlaylist(playlistId, true)}
        />
      ) : (
        <LoadingShapes text="Loading playlist…" layout="hero" count={5} className="playlist-page__loading" />
      )}
    </div>
  );
}

function PlaylistView({ playlist }: { playlist: PlaylistDetail }) {
  const playlistId = playlist.id;
  const navigate = useNavigate();
  const { user } = useSession();
  const player = usePlayer();
  const currentTrackId = usePlayerState((s) => s.currentTrack?.id ?? null);
  const isPlaying = usePlayerState((s) => s.isPlaying);
  const isLoadingMore = usePlaylistCache((s) => Boolean(s.loadingMoreIds[playlistId]));
  const isOwner = Boolean(user && playlist.owner_id === user.id);
  const menus = usePlaylistMenu<OpenMenu>();
  const queueMenu = useQueueEntries();
  const changes = usePlaylistChanges(playlistId, isOwner);
  const [editing, setEditing] = useState(false);
  const optionsButton = useRef<HTMLButtonElement>(null);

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

  const onOptions = () => {
    if (menus.menu?.kind === 'playlist') return menus.closeNow();
    const box = optionsButton.current?.getBoundingClientRect();
    if (box) {
      menus.open({
        kind: 'playlist',
        x: box.right - PLAYLIST_MENU_WIDTH_PX,
        y: box.bottom + PLAYLIST_MENU_GAP_PX,
      });
    }
  };
  const onHeroContextMenu = (event: MouseEvent) => {
    event.preventDefault();
    menus.open({ kind: 'playlist', x: event.clientX, y: event.clientY });
  };
  // Made once per drawing of the page, so rows mounted while the list scrolls find the others unchanged.
  const openTrackMenu = (item: PlaylistItem, x: number, y: number) =>
    menus.open({ kind: 'track', item, x, y });
  const menu = menus.menu;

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
      {changes.error ? (
        <p className="playlist-page__error" role="alert">
          {changes.error}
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
              removing={changes.removing.has(item.id)}
              menuOpen={menu?.kind === 'track' && menu.item.id === item.id}
              onPlay={playFrom}
              onOpenMenu={openTrackMenu}
              onCloseMenu={menus.closeNow}
            />
          )}
        />
      )}
      {menu?.kind === 'playlist' ? (
        <PlaylistOptionsMenu
          x={menu.x}
          y={menu.y}
          isOwner={isOwner}
          hint={menus.hint}
          onClose={menus.close}
          onShare={() => menus.share(playlist.name, playlist.id)}
          onEdit={() => setEditing(true)}
          onAddTracks={() => navigate(addTracksPath(playlistId))}
          onDelete={changes.askToDelete}
        />
      ) : null}
      {menu?.kind === 'track' ? (
        <ContextMenu
          x={menu.x}
          y={menu.y}
          onClose={menus.closeNow}
          entries={trackMenuEntries(menu.item, {
            goToSong: (trackId) => navigate(paths.velkoTrack(trackId)),
            play: playFrom,
            share: (name, trackId) => void shareTrackLink(name, trackId).catch(() => undefined),
            remove: isOwner ? (item) => void changes.removeItem(item) : undefined,
            queue: (item) => queueMenu.entriesFor(item.track?.music_url ? toPlayerTrack(item.track) : null),
          })}
          hint={queueMenu.hint ?? undefined}
        />
      ) : null}
      {editing ? <EditPlaylistSheet playlist={playlist} onClose={() => setEditing(false)} /> : null}
      {changes.confirmingDelete ? (
        <DeleteThisPlaylistDialog
          deleting={changes.deleting}
          onConfirm={() => void changes.confirmDelete()}
          onClose={changes.cancelDelete}
        />
      ) : null}
    </div>
  );
}
