// The service calls of the Apple Music browse and search pages.
import { endpoints } from '../../api/endpoints';
import { apiRequest, apiRequestPaged } from '../../api/request';
import { appleOnly, readCatalogItem, type CatalogItem } from '../../shared/records/catalogItem';
import { asFields, listOf } from '../../shared/records/readValues';
import { readAppleSearch, type AppleSearchResults } from './appleSearchResults';
import { cursorQuery } from './trendingCursor';

import type { BrowseKind } from './browseKind';

export const TRENDING_PAGE_SIZE = 20;
export const TRENDING_WINDOW_DAYS = 14;

const LIST_PATHS: Readonly<Record<BrowseKind, string>> = {
  songs: endpoints.librarySongs,
  albums: endpoints.libraryAlbums,
  artists: endpoints.libraryArtists,
};

export interface TrendingPage {
  items: CatalogItem[];
  nextCursor: string | null;
  hasMore: boolean;
}

/** One page of a trending list, Apple Music items only. */
export async function fetchTrendingPage(
  kind: BrowseKind,
  cursor: string | null,
  signal?: AbortSignal,
): Promise<TrendingPage> {
  const page = await apiRequestPaged(LIST_PATHS[kind], {
    query: { limit: TRENDING_PAGE_SIZE, windowDays: TRENDING_WINDOW_DAYS, ...cursorQuery(cursor) },
    signal,
  });
  const items = appleOnly(listOf(asFields(page.result)?.[kind], readCatalogItem));
  return {
    items,
    nextCursor: page.pagination?.nextCursor ?? null,
    hasMore: page.pagination?.hasMore === true,
  };
}

export async function fetchAppleSearch(
  q: string,
  kind: BrowseKind,
  signal?: AbortSignal,
): Promise<AppleSearchResults> {
  return readAppleSearch(await apiRequest(endpoints.appleSearch, { query: { q, types: kind }, signal }));
}
