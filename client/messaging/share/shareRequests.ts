// The catalogue search of the share sheet's pickers.
import { endpoints } from '../../api/endpoints';
import { apiRequest } from '../../api/request';
import { asFields, listOf, readObject, readString } from '../../shared/records/readValues';

export type SearchKind = 'songs' | 'albums' | 'artists';

export interface CatalogueResult {
  id: string;
  name: string | null;
  artistName: string | null;
  artworkUrl: string | null;
}

function readResult(value: unknown): CatalogueResult | null {
  const record = asFields(value);
  const id = record && readString(record, 'id');
  if (!record || !id) return null;
  const attributes = readObject(record, 'attributes') ?? {};
  const artwork = readObject(attributes, 'artwork');
  return {
    id,
    name: readString(attributes, 'name') || null,
    artistName: readString(attributes, 'artistName') || null,
    artworkUrl: artwork ? readString(artwork, 'url') : null,
  };
}

export async function searchCatalogue(
  query: string,
  kind: SearchKind,
  signal?: AbortSignal,
): Promise<CatalogueResult[]> {
  const reply = await apiRequest(endpoints.appleSearch, { query: { q: query, types: kind }, signal });
  const data = readObject(asFields(reply) ?? {}, 'data');
  const results = data && readObject(data, 'results');
  const group = results && readObject(results, kind);
  return group ? listOf(group.data, readResult) : [];
}
