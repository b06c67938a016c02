import { useRef, type ReactNode } from 'react';
import { useProximityPreloader } from '../../player/proximityPreloader';
import { playlistCache } from '../data/playlistCache';
import { useEndlessPaging } from './useEndlessPaging';

export const PRELOAD_RADIUS_PX = 96;

export interface PlaylistTracksProps {
  playlistId: string;
  itemCount: number;
  hasMore: boolean;
  isLoadingMore: boolean;
  children: ReactNode;
}

/** The "Tracks" list: media of the row nearest the pointer is warmed, and later pages load near its end. */
export function PlaylistTracks({
  playlistId,
  itemCount,
  hasMore,
  isLoadingMore,
  children,
}: PlaylistTracksProps) {
  const list = useRef<HTMLOListElement>(null);
  const marker = useRef<HTMLDivElement>(null);
  useProximityPreloader(list, { radius: PRELOAD_RADIUS_PX });
  useEndlessPaging(marker, hasMore, () => void playlistCache.getState().loadMoreItems(playlistId), [
    playlistId,
    hasMore,
    itemCount,
  ]);
  return (
    <section className="playlist-page__tracks" aria-label="Tracks">
      <h2>Tracks</h2>
      <ol ref={list} className="playlist-page__list">
        {children}
      </ol>
      {hasMore ? (
        <div ref={marker} className="playlist-page__more" data-testid="more-marker">
          {isLoadingMore ? 'Loading more…' : null}
        </div>
      ) : null}
    </section>
  );
}
