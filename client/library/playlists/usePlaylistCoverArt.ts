import { useMemo } from 'react';
import { usePlaylistCache } from '../data/playlistCache';
import type { PlaylistDetail } from '../records/playlistRecords';

/** The artwork of a playlist's loaded tracks, in order, for a cover made of them. */
export function trackArtworkOf(detail: PlaylistDetail | undefined): string[] {
  const artwork: string[] = [];
  for (const item of detail?.items ?? []) if (item.track?.artwork_url) artwork.push(item.track.artwork_url);
  return artwork;
}

/**
 * The track artwork the interface already holds for a playlist (its detail in the playlist cache),
 * so lists can draw a cover of it for a playlist without a picture of its own. Empty while the
 * detail was never loaded.
 */
export function usePlaylistCoverArt(playlistId: string): string[] {
  const detail = usePlaylistCache((s) => s.detailsById[playlistId]?.playlist);
  return useMemo(() => trackArtworkOf(detail), [detail]);
}
