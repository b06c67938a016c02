// The page metadata of a playlist page.
import { publicLink } from '../../api/display';
import type { PageMetadata } from '../../shared/metadata/headTags';
import type { PlaylistDetail } from '../records/playlistRecords';
import { trackCountText } from './playlistTexts';
import { trimText } from '../../shared/text/visibleText';

export const PLAYLIST_TYPE = 'music.playlist';

/** The count of the title block: `track_count`, or the loaded items when the service sent none. */
export function playlistCountText(playlist: PlaylistDetail): string {
  return trackCountText(playlist.track_count ?? playlist.items.length);
}

export function playlistMetadata(playlistId: string, playlist: PlaylistDetail | null): PageMetadata {
  return {
    title: `${playlist?.name || 'Playlist'} · Velko Music`,
    description:
      trimText(playlist?.description ?? '') ||
      (playlist ? `${playlistCountText(playlist)} · playlist on Velko Music` : 'Playlist on Velko Music'),
    image: playlist?.image_url ?? null,
    url: publicLink('playlist', playlistId),
    type: PLAYLIST_TYPE,
  };
}
