// Apple Music search results in the catalogue's own shape, read tolerantly.
import { asFields, identifier, listOf, optionalText } from '../../shared/records/readValues';
import type { BrowseKind } from './browseKind';

export interface AppleSearchEntry {
  id: string;
  name: string | null;
  artistName: string | null;
  artworkUrl: string | null;
}

export type AppleSearchResults = Record<BrowseKind, AppleSearchEntry[]>;

function readEntry(value: unknown): AppleSearchEntry | null {
  const entry = asFields(value);
  const id = identifier(entry?.id);
  if (!entry || id === null) return null;
  const attributes = asFields(entry.attributes) ?? {};
  return {
    id,
    name: optionalText(attributes.name),
    artistName: optionalText(attributes.artistName),
    artworkUrl: optionalText(asFields(attributes.artwork)?.url),
  };
}

export function readAppleSearch(reply: unknown): AppleSearchResults {
  const results = asFields(asFields(asFields(reply)?.data)?.results);
  const list = (kind: BrowseKind) => listOf(asFields(results?.[kind])?.data, readEntry);
  return { songs: list('songs'), albums: list('albums'), artists: list('artists') };
}

/** The artwork template with its first `{w}` and first `{h}` filled in; none without a URL. */
export function searchArtwork(url: string | null, size: number): string | null {
  if (!url) return null;
  return url.replace('{w}', String(size)).replace('{h}', String(size));
}
