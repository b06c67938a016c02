import { Link, useLocation } from 'react-router';
import { paths } from '../../api/display';
import { postDetailCache } from '../../feed/postDetailCache';
import type { FeedItem } from '../../feed/records/feedItem';
import type { PostModalState } from '../../frame/postModal';
import { cellImage } from '../records/postGridItem';
import type { PostListKind } from '../service/profileListRequests';
import { usePostPages } from './usePostPages';
import './PostGrid.css';
import { ArtworkPlaceholder } from '../../ui/ArtworkPlaceholder';
import { LoadingShapes } from '../../ui/LoadingShapes';
import { LoadFailure } from '../../ui/LoadFailure';

const EMPTY_TEXT: Record<PostListKind, string> = { posts: 'No posts yet.', reposts: 'No reposts yet.' };

/** Seeds the post detail cache with the held item and asks for the full post in the background. */
function warmPostDetail(item: FeedItem): void {
  postDetailCache.seed(item);
  postDetailCache.prefetch(item.post.id);
}

function PostCell({ item }: { item: FeedItem }) {
  const location = useLocation();
  const modalState: PostModalState = { backgroundLocation: location };
  const image = cellImage(item.post);
  return (
    <li>
      <Link
        className="post-grid__cell"
        to={paths.post(item.post.id)}
        state={modalState}
        aria-label="Open post"
        onMouseEnter={() => warmPostDetail(item)}
        onFocus={() => warmPostDetail(item)}
        onClick={() => postDetailCache.seed(item)}
      >
        {image ? (
          <img src={image} alt="" loading="lazy" />
        ) : (
          <ArtworkPlaceholder className="post-grid__fallback" glyph="♪" />
        )}
      </Link>
    </li>
  );
}

/** A profile's posts or reposts as a grid of cells that open the post over the profile. */
export function PostGrid({ kind, username }: { kind: PostListKind; username: string | null }) {
  const pages = usePostPages(kind, username);
  if (pages.loading) return <LoadingShapes text="Loading…" layout="grid" count={6} />;
  if (pages.error)
    return <LoadFailure text={pages.error} textClassName="profile-error" onRetry={pages.reload} />;
  if (pages.items.length === 0) return <p className="profile-status">{EMPTY_TEXT[kind]}</p>;
  return (
    <>
      <ul className="post-grid">
        {pages.items.map((item) => (
          <PostCell key={item.post.id} item={item} />
        ))}
      </ul>
      {pages.hasMore && pages.nextCursor !== null ? (
        <button
          type="button"
          className="post-grid-more"
          disabled={pages.loadingMore}
          onClick={() => void pages.loadMore()}
        >
          {pages.loadingMore ? 'Loading…' : 'Load more'}
        </button>
      ) : null}
    </>
  );
}
