import { useEffect } from 'react';
import { usePageMetadata } from '../../shared/metadata/usePageMetadata';
import { useFeedStore } from '../feedStore';
import { FeedView } from './FeedView';
import './FeedScreen.css';
import { LoadingShapes } from '../../ui/LoadingShapes';
import { LoadFailure } from '../../ui/LoadFailure';

export const HOME_TITLE = 'Home · Velko Music';

/** The home feed: loading, failed, quiet, or the posts. */
export function FeedScreen() {
  usePageMetadata({ title: HOME_TITLE });
  const hasItems = useFeedStore((s) => s.items.length > 0);
  const isLoading = useFeedStore((s) => s.isLoading);
  const isRefreshing = useFeedStore((s) => s.isRefreshing);
  const loadedAt = useFeedStore((s) => s.loadedAt);
  const error = useFeedStore((s) => s.error);

  useEffect(() => {
    void useFeedStore.getState().loadInitial();
  }, []);

  if (!hasItems && !error && (isLoading || loadedAt === null))
    return (
      <div className="feed-screen feed-screen--loading" data-testid="home-screen">
        <LoadingShapes text="Loading your feed…" layout="frame" className="feed-screen__loading" />
      </div>
    );
  if (!hasItems && error)
    return (
      <div className="feed-screen feed-screen--state" data-testid="home-screen">
        <h1 className="feed-screen__heading">Couldnt load feed</h1>
        <LoadFailure
          className="feed-screen__failure"
          text={error}
          onRetry={() => void useFeedStore.getState().refresh()}
        />
      </div>
    );
  if (!hasItems && !isRefreshing)
    return (
      <div className="feed-screen feed-screen--state" data-testid="home-screen">
        <h1 className="feed-screen__heading">Your feed is quiet</h1>
        <p>Follow people and engage with music — posts show up here.</p>
      </div>
    );
  return <FeedView />;
}
