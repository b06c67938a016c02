// Songs, albums and artists of the library lists (Apple Music rails).
import { asFields, identifier, optionalText, text } from './readValues';

export const APPLE_MUSIC_SOURCE = 'apple_music';

export interface CatalogItem {
  id: string;
  name: string;
  /** Songs and albums. */
  artist_name: string | null;
  /** Songs and albums. */
  artwork_url: string | null;
  /** Artists. */
  image_url: string | null;
  source: string;
  source_id: string | null;
}

export function readCatalogItem(value: unknown): CatalogItem | null {
  const fields = asFields(value);
  const id = identifier(fields?.id);
  if (!fields || id === null) return null;
  return {
    id,
    name: text(fields.name),
    artist_name: optionalText(fields.artist_name),
    artwork_url: optionalText(fields.artwork_url),
    image_url: optionalText(fields.image_url),
    source: text(fields.source),
    source_id: identifier(fields.source_id),
  };
}

/** Only the Apple Music items of a list; everything else is dropped before display. */
export function appleOnly(items: readonly CatalogItem[]): CatalogItem[] {
  return items.filter((item) => item.source === APPLE_MUSIC_SOURCE);
}
