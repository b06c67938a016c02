import { X } from 'lucide-react';
import { usePlayerState } from '../../player/playerContext';
import { useSession } from '../../session/SessionProvider';
import { usePageMetadata } from '../../shared/metadata/usePageMetadata';
import { PostCell } from '../cell/PostCell';
import { PostCommentsSlot } from '../comments/PostCommentsSlot';
import { usePreviewAudio } from '../preview/usePreviewAudio';
import { postSubtitle, previewAudioUrl } from '../records/postRules';
import { postMetadata } from './postMetadata';
import { LOAD_POST_FAILED, usePostPage } from './usePostPage';
import './PostPage.css';
import { LoadFailure } from '../../ui/LoadFailure';

export interface PostPageProps {
  postId: string;
  mode: 'page' | 'modal';
  onClose?: () => void;
}

/** One post with its comments, as a page or inside the post modal. */
export function PostPage({ postId, mode, onClose }: PostPageProps) {
  const { item, isLoading, error, reload, toggle, addComment } = usePostPage(postId);
  const playerPlaying = usePlayerState((s) => s.isPlaying);
  const viewerId = useSession().user?.id ?? null;
  const previewUrl = item && !playerPlaying ? previewAudioUrl(item.post) : null;
  const preview = usePreviewAudio(postId, previewUrl, false);
  usePageMetadata(postMetadata(item?.post ?? null));

  let body;
  if (item)
    body = (
      <PostCell
        item={item}
        active
        playerPlaying={playerPlaying}
        viewerId={viewerId}
        preview={previewUrl ? preview : null}
        onLike={() => void toggle('like')}
        onRepost={() => void toggle('repost')}
      />
    );
  else if (isLoading) body = <p className="post-page__status">Loading post…</p>;
  else
    body = (
      <LoadFailure text={error ?? LOAD_POST_FAILED} textClassName="post-page__status" onRetry={reload} />
    );

  return (
    <div className="post-page" data-mode={mode} data-testid="post-page">
      <div className="post-page__media">
        {mode === 'modal' && (
          <button type="button" className="post-page__close" aria-label="Close" onClick={onClose}>
            <X aria-hidden="true" />
          </button>
        )}
        <div className="post-page__frame">{body}</div>
      </div>
      <aside className="post-page__comments">
        {item ? (
          <PostCommentsSlot
            postId={item.post.id}
            subtitle={postSubtitle(item.post)}
            onCommentCreated={addComment}
          />
        ) : (
          <p className="post-page__status">Comments</p>
        )}
      </aside>
    </div>
  );
}
