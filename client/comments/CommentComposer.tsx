import type { KeyboardEvent } from 'react';
import { COMMENT_TEXT_MAX } from './commentDisplay';
import type { CommentThread } from './useCommentThread';
import { isBlankText } from '../shared/text/visibleText';

/** The thread view's composer: the reply banner, the action error, the text and Send. */
export function CommentComposer({ thread }: { thread: CommentThread }) {
  const { text, setText, replyTarget, setReplyTarget, sending, send } = thread.composer;
  const onKeyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    if (event.key !== 'Enter' || event.shiftKey) return;
    event.preventDefault();
    void send();
  };
  return (
    <div className="comment-composer">
      {replyTarget && (
        <div className="comment-composer__banner">
          <span>Replying to @{replyTarget.owner?.username ?? 'user'}</span>
          <button type="button" onClick={() => setReplyTarget(null)}>
            Cancel
          </button>
        </div>
      )}
      {thread.actionError && (
        <p className="comment-composer__error" role="alert">
          {thread.actionError}
        </p>
      )}
      <div className="comment-composer__row">
        <textarea
          className="comment-composer__input"
          aria-label="Comment"
          placeholder="Add a comment..."
          maxLength={COMMENT_TEXT_MAX}
          value={text}
          disabled={sending}
          rows={1}
          onChange={(event) => setText(event.target.value.slice(0, COMMENT_TEXT_MAX))}
          onKeyDown={onKeyDown}
        />
        <button
          type="button"
          className="comment-composer__send"
          disabled={sending || isBlankText(text)}
          onClick={() => void send()}
        >
          {sending ? 'Sending…' : 'Send'}
        </button>
      </div>
    </div>
  );
}
