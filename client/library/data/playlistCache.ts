// The listener's own playlists and the playlists opened lately, kept between screens.
import { create } from 'zustand';
import { registerSessionStore } from '../../session/storeRegistry';
import { persist } from 'zustand/middleware';
import {
  deletePlaylistRequest,
  fetchMyPlaylistsPage,
  fetchPlaylistPage,
  removePlaylistItemRequest,
  type MyPlaylistsPage,
} from '../service/playlistRequests';
import type { PlaylistDetail } from '../records/playlistRecords';
import { failureMessage } from '../../shared/failure/failureMessage';
import { isFresh, MY_PLAYLISTS_FRESH_MS, PLAYLIST_DETAIL_FRESH_MS } from './limits';
import {
  LOAD_MORE_PLAYLISTS_FAILED,
  LOAD_MORE_TRACKS_FAILED,
  LOAD_PLAYLIST_FAILED,
  LOAD_PLAYLISTS_FAILED,
} from './messages';
import {
  initialPlaylistCacheState,
  keptPlaylistFields,
  PLAYLIST_CACHE_KEY,
  readKeptPlaylistFields,
  type KeptPlaylistFields,
  type PlaylistCacheState,
} from './playlistCacheState';
import {
  appendNewById,
  detailAfterItemRemoval,
  detailWithNextPage,
  listAfterItemRemoval,
  withoutKey,
} from './playlistListUpdates';
import { createRequestScope, DROPPED } from '../../shared/requests/requestScope';
import { keepIfSame, sameValue } from '../../shared/records/sameValue';
import { pageStorage } from '../../shared/storage/pageStorage';
import { storedStoreStorage, STORED_VERSION } from '../../shared/storage/storedStore';

export interface PlaylistCacheActions {
  loadMyPlaylists(force?: boolean): Promise<void>;
  loadMoreMyPlaylists(): Promise<void>;
  loadPlaylist(playlistId: string, force?: boolean): Promise<void>;
  loadMoreItems(playlistId: string): Promise<void>;
  /** Fails with the service's error, leaving the cache as it was. */
  removeItem(playlistId: string, itemId: string): Promise<void>;
  /** Fails with the service's error, leaving the cache as it was. */
  deletePlaylist(playlistId: string): Promise<void>;
  reset(): void;
}

export type PlaylistCache = PlaylistCacheState & PlaylistCacheActions;

export interface PlaylistCacheDeps {
  myPlaylistsPage(cursor: string | null, signal?: AbortSignal): Promise<MyPlaylistsPage>;
  playlistPage(playlistId: string, cursor: string | null, signal?: AbortSignal): Promise<PlaylistDetail>;
  removeItem(playlistId: string, itemId: string): Promise<void>;
  deletePlaylist(playlistId: string): Promise<void>;
  now(): number;
  storage(): Storage | null;
}

export const serviceDeps: PlaylistCacheDeps = {
  myPlaylistsPage: fetchMyPlaylistsPage,
  playlistPage: fetchPlaylistPage,
  removeItem: removePlaylistItemRequest,
  deletePlaylist: deletePlaylistRequest,
  now: () => Date.now(),
  storage: pageStorage,
};

// The turns of the listener's own list: its first page and its further pages.
const MY_PLAYLISTS = 'mine';
const MORE_PLAYLISTS = 'mine:more';

function flagged(map: Record<string, boolean>, id: string): Record<string, boolean> {
  return { ...map, [id]: true };
}

export function createPlaylistCache(deps: PlaylistCacheDeps = serviceDeps) {
  return create<PlaylistCache>()(
    persist<PlaylistCache, [], [], KeptPlaylistFields>(
      (set, get) => {
        // Ended by `reset`: answers to requests started before a sign-out are dropped, so the next
        // listener never sees the previous one's playlists. A deletion ends its playlist's turns.
        const requests = createRequestScope();
        const detailKey = (playlistId: string) => `detail:${playlistId}`;
        const moreItemsKey = (playlistId: string) => `more:${playlistId}`;

        return {
          ...initialPlaylistCacheState,

          async loadMyPlaylists(force = false) {
            const state = get();
            if (state.isLoadingMyPlaylists || state.isRefreshingMyPlaylists) return;
            const held = state.myPlaylists.length > 0;
            if (!force && held && isFresh(state.myPlaylistsLoadedAt, MY_PLAYLISTS_FRESH_MS, deps.now()))
              return;
            set({ isRefreshingMyPlaylists: held, isLoadingMyPlaylists: !held, myPlaylistsError: null });
            const settled = { isLoadingMyPlaylists: false, isRefreshingMyPlaylists: false };
            try {
              const page = await requests.latest(MY_PLAYLISTS, (signal) =>
                deps.myPlaylistsPage(null, signal),
              );
              if (page === DROPPED) return;
              set((latest) => ({
                ...settled,
                myPlaylists: keepIfSame(latest.myPlaylists, page.playlists),
                myPlaylistsNextCursor: page.nextCursor,
                myPlaylistsHasMore: page.hasMore,
                myPlaylistsLoadedAt: deps.now(),
                myPlaylistsError: null,
              }));
            } catch (error) {
              set({ ...settled, myPlaylistsError: failureMessage(error, LOAD_PLAYLISTS_FAILED) });
            }
          },

          async loadMoreMyPlaylists() {
            const state = get();
            const cursor = state.myPlaylistsNextCursor;
            if (!state.myPlaylistsHasMore || !cursor) return;
            if (state.isLoadingMoreMyPlaylists || state.isLoadingMyPlaylists) return;
            set({ isLoadingMoreMyPlaylists: true });
            try {
              const page = await requests.latest(MORE_PLAYLISTS, (signal) =>
                deps.myPlaylistsPage(cursor, signal),
              );
              if (page === DROPPED) return;
              set((latest) => ({
                isLoadingMoreMyPlaylists: false,
                myPlaylists: appendNewById(latest.myPlaylists, page.playlists),
                myPlaylistsNextCursor: page.nextCursor,
                myPlaylistsHasMore: page.hasMore,
                myPlaylistsLoadedAt: deps.now(),
              }));
            } catch (error) {
              set({
                isLoadingMoreMyPlaylists: false,
                myPlaylistsError: failureMessage(error, LOAD_MORE_PLAYLISTS_FAILED),
              });
            }
          },

          async loadPlaylist(playlistId, force = false) {
            const state = get();
            if (state.loadingIds[playlistId] || state.refreshingIds[playlistId]) return;
            const held = state.detailsById[playlistId];
            if (!force && held && isFresh(held.loadedAt, PLAYLIST_DETAIL_FRESH_MS, deps.now())) return;
            set((latest) =>
              held
                ? {
                    refreshingIds: flagged(latest.refreshingIds, playlistId),
                    errorsById: withoutKey(latest.errorsById, playlistId),
                  }
                : {
                    loadingIds: flagged(latest.loadingIds, playlistId),
                    errorsById: withoutKey(latest.errorsById, playlistId),
                  },
            );
            const settled = (latest: PlaylistCacheState) => ({
              loadingIds: withoutKey(latest.loadingIds, playlistId),
              refreshingIds: withoutKey(latest.refreshingIds, playlistId),
            });
            try {
              const playlist = await requests.latest(detailKey(playlistId), (signal) =>
                deps.playlistPage(playlistId, null, signal),
              );
              if (playlist === DROPPED) return;
              set((latest) => {
                const cached = latest.detailsById[playlistId];
                const kept = cached && sameValue(cached.playlist, playlist) ? cached.playlist : playlist;
                return {
                  ...settled(latest),
                  detailsById: {
                    ...latest.detailsById,
                    [playlistId]: { playlist: kept, loadedAt: deps.now() },
                  },
                };
              });
            } catch (error) {
              set((latest) => ({
                ...settled(latest),
                errorsById: {
                  ...latest.errorsById,
                  [playlistId]: failureMessage(error, LOAD_PLAYLIST_FAILED),
                },
              }));
            }
          },

          async loadMoreItems(playlistId) {
            const state = get();
            const held = state.detailsById[playlistId];
            if (!held || state.loadingMoreIds[playlistId]) return;
            const { hasMore, nextCursor } = held.playlist.pagination;
            if (!hasMore || !nextCursor) return;
            set((latest) => ({ loadingMoreIds: flagged(latest.loadingMoreIds, playlistId) }));
            const settled = (latest: PlaylistCacheState) => ({
              loadingMoreIds: withoutKey(latest.loadingMoreIds, playlistId),
            });
            try {
              const page = await requests.latest(moreItemsKey(playlistId), (signal) =>
                deps.playlistPage(playlistId, nextCursor, signal),
              );
              if (page === DROPPED) return;
              set((latest) => {
                const cached = latest.detailsById[playlistId];
                if (!cached) return settled(latest);
                const playlist = detailWithNextPage(cached.playlist, page);
                return {
                  ...settled(latest),
                  detailsById: { ...latest.detailsById, [playlistId]: { playlist, loadedAt: deps.now() } },
                };
              });
            } catch (error) {
              set((latest) =>
                latest.detailsById[playlistId]
                  ? {
                      ...settled(latest),
                      errorsById: {
                        ...latest.errorsById,
                        [playlistId]: failureMessage(error, LOAD_MORE_TRACKS_FAILED),
                      },
                    }
                  : settled(latest),
              );
            }
          },

          async removeItem(playlistId, itemId) {
            await deps.removeItem(playlistId, itemId);
            set((latest) => {
              const cached = latest.detailsById[playlistId];
              return {
                myPlaylists: listAfterItemRemoval(latest.myPlaylists, playlistId),
                detailsById: cached
                  ? {
                      ...latest.detailsById,
                      [playlistId]: {
                        playlist: detailAfterItemRemoval(cached.playlist, itemId),
                        loadedAt: deps.now(),
                      },
                    }
                  : latest.detailsById,
              };
            });
          },

          async deletePlaylist(playlistId) {
            await deps.deletePlaylist(playlistId);
            // Whatever still loads for the deleted playlist is dropped when it answers.
            requests.end(detailKey(playlistId));
            requests.end(moreItemsKey(playlistId));
            set((latest) => ({
              detailsById: withoutKey(latest.detailsById, playlistId),
              errorsById: withoutKey(latest.errorsById, playlistId),
              loadingIds: withoutKey(latest.loadingIds, playlistId),
              refreshingIds: withoutKey(latest.refreshingIds, playlistId),
              loadingMoreIds: withoutKey(latest.loadingMoreIds, playlistId),
              myPlaylists: latest.myPlaylists.filter((playlist) => playlist.id !== playlistId),
              myPlaylistsLoadedAt: deps.now(),
            }));
          },

          reset() {
            requests.reset();
            set({ ...initialPlaylistCacheState });
          },
        };
      },
      {
        name: PLAYLIST_CACHE_KEY,
        version: STORED_VERSION,
        storage: storedStoreStorage<KeptPlaylistFields>(deps.storage),
        partialize: keptPlaylistFields,
        merge: (stored, initial) => ({ ...initial, ...readKeptPlaylistFields(stored) }),
      },
    ),
  );
}

export const usePlaylistCache = createPlaylistCache();

registerSessionStore('playlistCache', { reset: () => usePlaylistCache.getState().reset() });
