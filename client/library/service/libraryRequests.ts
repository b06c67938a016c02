// First pages of the library lists behind the Apple Music tab.
import { endpoints } from '../../api/endpoints';
import { apiRequestPaged } from '../../api/request';
import { readCatalogItem, type CatalogItem } from '../../shared/records/catalogItem';
import { asFields, listOf } from '../../shared/records/readValues';
import { MY_MUSIC_LIMIT, TRENDING_LIMIT, TRENDING_WINDOW_DAYS } from '../data/limits';

export interface MyMusic {
  likedSongs: CatalogItem[];
  savedSongs: CatalogItem[];
}

export interface TrendingPreview {
  trendingSongs: CatalogItem[];
  trendingAlbums: CatalogItem[];
  trendingArtists: CatalogItem[];
}

async function listFrom(
  path: string,
  key: string,
  query: Record<string, string | number>,
  signal?: AbortSignal,
): Promise<CatalogItem[]> {
  const { result } = await apiRequestPaged(path, { query, signal });
  return listOf(asFields(result)?.[key], readCatalogItem);
}

/** Liked and saved songs, both asked for at once. */
export async function fetchMyMusic(signal?: AbortSignal): Promise<MyMusic> {
  const query = { type: 'songs', limit: MY_MUSIC_LIMIT };
  const [likedSongs, savedSongs] = await Promise.all([
    listFrom(endpoints.likedSongs, 'songs', query, signal),
    listFrom(endpoints.savedSongs, 'songs', query, signal),
  ]);
  return { likedSongs, savedSongs };
}

/** Trending songs, albums and artists, all asked for at once. */
export async function fetchTrendingPreview(signal?: AbortSignal): Promise<TrendingPreview> {
  const query = { limit: TRENDING_LIMIT, windowDays: TRENDING_WINDOW_DAYS };
  const [trendingSongs, trendingAlbums, trendingArtists] = await Promise.all([
    listFrom(endpoints.librarySongs, 'songs', query, signal),
    listFrom(endpoints.libraryAlbums, 'albums', query, signal),
    listFrom(endpoints.libraryArtists, 'artists', query, signal),
  ]);
  return { trendingSongs, trendingAlbums, trendingArtists };
}
