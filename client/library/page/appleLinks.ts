// Where a tile of the Apple Music rails leads.
import { paths, trackLink } from '../../api/display';
import { APPLE_MUSIC_SOURCE, type CatalogItem } from '../records/catalogItem';

export type TileKind = 'song' | 'album' | 'artist';

export function appleItemPath(kind: TileKind, item: CatalogItem): string {
  const sourceId = item.source_id ?? item.id;
  switch (kind) {
    case 'song':
      return trackLink({ id: item.id, source: item.source || APPLE_MUSIC_SOURCE, sourceId: item.source_id });
    case 'album':
      return paths.appleAlbum(sourceId);
    case 'artist':
      return paths.appleArtist(sourceId);
  }
}
