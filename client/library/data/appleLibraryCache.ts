// The Apple Music part of the listener's collection, in memory for the life of the page.
import { create } from 'zustand';
import { registerSessionStore } from '../../session/storeRegistry';
import type { CatalogItem } from '../../shared/records/catalogItem';
import {
  fetchMyMusic,
  fetchTrendingPreview,
  type MyMusic,
  type TrendingPreview,
} from '../service/libraryRequests';
import { failureMessage } from '../../shared/failure/failureMessage';
import { isFresh, MY_MUSIC_FRESH_MS, TRENDING_FRESH_MS } from './limits';
import { LOAD_MUSIC_FAILED, LOAD_TRENDING_FAILED } from './messages';
import { keepIfSame } from '../../shared/records/sameValue';
import { createRequestScope, DROPPED } from '../../shared/requests/requestScope';

export interface AppleLibraryState {
  likedSongs: CatalogItem[];
  savedSongs: CatalogItem[];
  musicLoadedAt: number | null;
  isLoadingMusic: boolean;
  musicError: string | null;
  trendingSongs: CatalogItem[];
  trendingAlbums: CatalogItem[];
  trendingArtists: CatalogItem[];
  trendingLoadedAt: number | null;
  isLoadingTrending: boolean;
  trendingError: string | null;
}

export interface AppleLibraryActions {
  loadMyMusic(force?: boolean): Promise<void>;
  loadTrendingPreview(force?: boolean): Promise<void>;
  reset(): void;
}

export type AppleLibraryCache = AppleLibraryState & AppleLibraryActions;

export const initialAppleLibraryState: AppleLibraryState = Object.freeze({
  likedSongs: [],
  savedSongs: [],
  musicLoadedAt: null,
  isLoadingMusic: false,
  musicError: null,
  trendingSongs: [],
  trendingAlbums: [],
  trendingArtists: [],
  trendingLoadedAt: null,
  isLoadingTrending: false,
  trendingError: null,
});

export interface AppleLibraryDeps {
  myMusic(signal?: AbortSignal): Promise<MyMusic>;
  trendingPreview(signal?: AbortSignal): Promise<TrendingPreview>;
  now(): number;
}

const serviceDeps: AppleLibraryDeps = {
  myMusic: fetchMyMusic,
  trendingPreview: fetchTrendingPreview,
  now: () => Date.now(),
};

export function createAppleLibraryCache(deps: AppleLibraryDeps = serviceDeps) {
  return create<AppleLibraryCache>()((set, get) => {
    // Ended by `reset`: answers for the previous listener are dropped.
    const requests = createRequestScope();
    return {
      ...initialAppleLibraryState,

      async loadMyMusic(force = false) {
        const state = get();
        if (state.isLoadingMusic) return;
        const held = state.likedSongs.length > 0 || state.savedSongs.length > 0;
        if (!force && held && isFresh(state.musicLoadedAt, MY_MUSIC_FRESH_MS, deps.now())) return;
        set({ isLoadingMusic: true, musicError: null });
        try {
          const music = await requests.latest('music', (signal) => deps.myMusic(signal));
          if (music === DROPPED) return;
          set((latest) => ({
            likedSongs: keepIfSame(latest.likedSongs, music.likedSongs),
            savedSongs: keepIfSame(latest.savedSongs, music.savedSongs),
            musicLoadedAt: deps.now(),
            isLoadingMusic: false,
            musicError: null,
          }));
        } catch (error) {
          set({ isLoadingMusic: false, musicError: failureMessage(error, LOAD_MUSIC_FAILED) });
        }
      },

      async loadTrendingPreview(force = false) {
        const state = get();
        if (state.isLoadingTrending) return;
        const held = state.trendingSongs.length > 0;
        if (!force && held && isFresh(state.trendingLoadedAt, TRENDING_FRESH_MS, deps.now())) return;
        set({ isLoadingTrending: true, trendingError: null });
        try {
          const trending = await requests.latest('trending', (signal) => deps.trendingPreview(signal));
          if (trending === DROPPED) return;
          set((latest) => ({
            trendingSongs: keepIfSame(latest.trendingSongs, trending.trendingSongs),
            trendingAlbums: keepIfSame(latest.trendingAlbums, trending.trendingAlbums),
            trendingArtists: keepIfSame(latest.trendingArtists, trending.trendingArtists),
            trendingLoadedAt: deps.now(),
            isLoadingTrending: false,
            trendingError: null,
          }));
        } catch (error) {
          set({ isLoadingTrending: false, trendingError: failureMessage(error, LOAD_TRENDING_FAILED) });
        }
      },

      reset() {
        requests.reset();
        set({ ...initialAppleLibraryState });
      },
    };
  });
}

export const useAppleLibraryCache = createAppleLibraryCache();

// Emptied at sign-out too, so that the next listener on this machine never sees this one's music.
registerSessionStore('appleLibraryCache', { reset: () => useAppleLibraryCache.getState().reset() });
