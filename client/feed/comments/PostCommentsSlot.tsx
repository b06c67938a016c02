import { PostCommentsPanel } from '../../comments/PostCommentsPanel';
import './PostCommentsSlot.css';

/** The post comments panel in the frame the feed's comments rail and the post page give it. */
export interface PostCommentsSlotProps {
  postId: string;
  /** The line under the heading (the post subtitle). */
  subtitle: string;
  /** Shown as a close control when given (the feed's rail; the post page has none). */
  onClose?: () => void;
  /** Called once for every comment the listener adds. */
  onCommentCreated: () => void;
}

export function PostCommentsSlot({ postId, subtitle, onClose, onCommentCreated }: PostCommentsSlotProps) {
  return (
    <div className="post-comments-slot" data-post-id={postId}>
      <PostCommentsPanel
        postId={postId}
        subtitle={subtitle}
        onClose={onClose}
        onCommentCreated={() => onCommentCreated()}
      />
    </div>
  );
}
