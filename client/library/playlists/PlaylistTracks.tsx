import { useLayoutEffect, useRef, useState } from 'react';
import { useProximityPreloader } from '../../player/proximityPreloader';
import { usePlaylistCache } from '../data/playlistCache';
import type { PlaylistItem } from '../records/playlistRecords';
import { placementOf, type ListPlacement } from './scrollTarget';
import { PRELOAD_RADIUS_PX } from './trackListLayout';
import { useEndlessPaging } from './useEndlessPaging';
import { VirtualTrackRows, type RenderTrackRow } from './VirtualTrackRows';

export interface PlaylistTracksProps {
  playlistId: string;
  items: readonly PlaylistItem[];
  hasMore: boolean;
  isLoadingMore: boolean;
  renderRow: RenderTrackRow;
}

/**
 * The "Tracks" list: only rows near the visible area are mounted, media of the row nearest the
 * pointer is warmed, and later pages load when the end of the list comes near.
 */
export function PlaylistTracks({
  playlistId,
  items,
  hasMore,
  isLoadingMore,
  renderRow,
}: PlaylistTracksProps) {
  const section = useRef<HTMLElement>(null);
  const emptyList = useRef<HTMLOListElement>(null);
  const marker = useRef<HTMLDivElement>(null);
  // What scrolls the list, and where, is read from the layout with the list still empty; the rows
  // are drawn from the next render on.
  const [placement, setPlacement] = useState<ListPlacement | null>(null);
  useLayoutEffect(() => {
    if (emptyList.current) setPlacement(placementOf(emptyList.current));
  }, []);
  const target = placement?.target ?? null;

  // The preloader looks up the rows under the section at each pointer move, so it only ever sees
  // mounted rows; the overscan keeps every row within its reach mounted.
  useProximityPreloader(section, { radius: PRELOAD_RADIUS_PX });
  useEndlessPaging(marker, {
    root: target?.kind === 'element' ? target.element : null,
    enabled: hasMore && target !== null,
    loadMore: () => void usePlaylistCache.getState().loadMoreItems(playlistId),
    watchKeys: [playlistId, hasMore, items.length],
  });

  return (
    <section ref={section} className="playlist-page__tracks" aria-label="Tracks">
      <h2>Tracks</h2>
      {placement ? (
        <VirtualTrackRows placement={placement} items={items} renderRow={renderRow} />
      ) : (
        <ol ref={emptyList} className="playlist-page__list" />
      )}
      {hasMore ? (
        <div ref={marker} className="playlist-page__more" data-testid="more-marker">
          {isLoadingMore ? 'Loading more…' : null}
        </div>
      ) : null}
    </section>
  );
}
