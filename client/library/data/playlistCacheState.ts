// State of the own playlists cache and the part of it kept in local storage.
import { listOf, optionalNumber, optionalText, asFields } from '../../shared/records/readValues';
import { readPlaylistSummary, type PlaylistDetail, type PlaylistSummary } from '../records/playlistRecords';

export const PLAYLIST_CACHE_KEY = 'velko-playlist-cache';

export interface DetailEntry {
  playlist: PlaylistDetail;
  loadedAt: number;
}

export interface PlaylistCacheState {
  myPlaylists: PlaylistSummary[];
  myPlaylistsLoadedAt: number | null;
  myPlaylistsNextCursor: string | null;
  myPlaylistsHasMore: boolean;
  isLoadingMyPlaylists: boolean;
  isRefreshingMyPlaylists: boolean;
  isLoadingMoreMyPlaylists: boolean;
  myPlaylistsError: string | null;
  detailsById: Record<string, DetailEntry>;
  loadingIds: Record<string, boolean>;
  refreshingIds: Record<string, boolean>;
  loadingMoreIds: Record<string, boolean>;
  errorsById: Record<string, string | null>;
}

export const initialPlaylistCacheState: PlaylistCacheState = Object.freeze({
  myPlaylists: [],
  myPlaylistsLoadedAt: null,
  myPlaylistsNextCursor: null,
  myPlaylistsHasMore: false,
  isLoadingMyPlaylists: false,
  isRefreshingMyPlaylists: false,
  isLoadingMoreMyPlaylists: false,
  myPlaylistsError: null,
  detailsById: {},
  loadingIds: {},
  refreshingIds: {},
  loadingMoreIds: {},
  errorsById: {},
});

export type KeptPlaylistFields = Pick<
  PlaylistCacheState,
  'myPlaylists' | 'myPlaylistsLoadedAt' | 'myPlaylistsNextCursor' | 'myPlaylistsHasMore'
>;

export function keptPlaylistFields(state: PlaylistCacheState): KeptPlaylistFields {
  return {
    myPlaylists: state.myPlaylists,
    myPlaylistsLoadedAt: state.myPlaylistsLoadedAt,
    myPlaylistsNextCursor: state.myPlaylistsNextCursor,
    myPlaylistsHasMore: state.myPlaylistsHasMore,
  };
}

/** Reads stored fields tolerantly: unreadable playlists are dropped, wrong types fall back to the start values. */
export function readKeptPlaylistFields(stored: unknown): KeptPlaylistFields {
  const fields = asFields(stored);
  return {
    myPlaylists: listOf(fields?.myPlaylists, readPlaylistSummary),
    myPlaylistsLoadedAt: optionalNumber(fields?.myPlaylistsLoadedAt),
    myPlaylistsNextCursor: optionalText(fields?.myPlaylistsNextCursor),
    myPlaylistsHasMore: fields?.myPlaylistsHasMore === true,
  };
}
