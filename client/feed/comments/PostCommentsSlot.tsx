import { X } from 'lucide-react';
import './PostCommentsSlot.css';

/**
 * The place of the post comments panel, with the props the panel takes. The panel itself belongs to
 * the comments feature; until it is offered, this slot shows the heading, the subtitle and the close
 * control around an empty body.
 */
export interface PostCommentsSlotProps {
  postId: string;
  /** The line under the heading (the post subtitle). */
  subtitle: string;
  /** Shown as a close control when given (the feed's rail; the post page has none). */
  onClose?: () => void;
  /** Called once for every comment the listener adds. */
  onCommentCreated: () => void;
}

export function PostCommentsSlot({ postId, subtitle, onClose }: PostCommentsSlotProps) {
  return (
    <section className="post-comments-slot" aria-label="Comments" data-post-id={postId}>
      <header className="post-comments-slot__header">
        <div>
          <h2 className="post-comments-slot__title">Comments</h2>
          <p className="post-comments-slot__subtitle">{subtitle}</p>
        </div>
        {onClose && (
          <button
            type="button"
            className="post-comments-slot__close"
            aria-label="Close comments"
            onClick={onClose}
          >
            <X aria-hidden="true" />
          </button>
        )}
      </header>
      <div className="post-comments-slot__body" data-testid="post-comments-panel-slot" />
    </section>
  );
}
