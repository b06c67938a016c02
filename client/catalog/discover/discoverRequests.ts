// The service calls of the discover page.
import { endpoints } from '../../api/endpoints';
import { apiRequest } from '../../api/request';
import {
  readDiscoverSections,
  readSearchReply,
  readSuggestions,
  type DiscoverSections,
  type SearchReply,
  type Suggestion,
} from '../records/discover';

export const SECTION_LIMIT = 10;
export const SUGGESTION_LIMIT = 12;
export const PER_TYPE_LIMIT = 10;

export async function fetchDiscover(signal?: AbortSignal): Promise<DiscoverSections> {
  return readDiscoverSections(
    await apiRequest(endpoints.discoverHome, { query: { sectionLimit: SECTION_LIMIT }, signal }),
  );
}

export async function fetchSuggestions(q: string, signal?: AbortSignal): Promise<Suggestion[]> {
  return readSuggestions(
    await apiRequest(endpoints.searchSuggestions, { query: { q, limit: SUGGESTION_LIMIT }, signal }),
  );
}

export async function fetchSearch(q: string, signal?: AbortSignal): Promise<SearchReply> {
  return readSearchReply(
    await apiRequest(endpoints.search, { query: { q, perTypeLimit: PER_TYPE_LIMIT }, signal }),
    q,
  );
}
