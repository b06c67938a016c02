import { useState } from 'react';
import { failureMessage } from '../../shared/failure/failureMessage';
import { shareLink } from '../../shared/share/shareLink';
import { useCopiedHint } from '../../shared/share/useCopiedHint';
import { BottomSheet } from '../../ui/BottomSheet';
import { deletePost, sendShareCount } from '../postRequests';
import type { FeedItem } from '../records/feedItem';
import { ownerUsername, publicPostLink } from '../records/postRules';
import { ReportPostForm } from './ReportPostForm';
import './PostSheets.css';

export const POST_LINK_COPIED_MS = 1600;
export const DELETE_CONFIRMATION = 'Delete this post?';
export const DELETE_FAILED = 'Couldnt delete post';

export interface PostOptionsSheetProps {
  item: FeedItem;
  viewerId: string | null;
  onClose(): void;
  onDeleted(postId: string): void;
  /** The system confirmation; replaceable in tests. */
  confirm?: (question: string) => boolean;
}

/** Delete (the author only), share and report (everybody else) for one post. */
export function PostOptionsSheet({
  item,
  viewerId,
  onClose,
  onDeleted,
  confirm = (q) => window.confirm(q),
}: PostOptionsSheetProps) {
  const { post } = item;
  const username = ownerUsername(post) ?? 'user';
  const isOwner = viewerId !== null && viewerId === post.owner_id;
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [reporting, setReporting] = useState(false);
  const copied = useCopiedHint(POST_LINK_COPIED_MS);

  const share = () => {
    sendShareCount(post.id).catch(() => undefined);
    shareLink(`Post by @${username}`, publicPostLink(post))
      .then((outcome) => {
        if (outcome === 'copied') copied.showCopied();
      })
      .catch(() => undefined);
  };

  const remove = async () => {
    if (!confirm(DELETE_CONFIRMATION)) return;
    setBusy(true);
    setError(null);
    try {
      await deletePost(post.id);
      setBusy(false);
      onDeleted(post.id);
      onClose();
    } catch (failure) {
      setBusy(false);
      setError(failureMessage(failure, DELETE_FAILED));
    }
  };

  return (
    <BottomSheet title="Post options" subtitle={`@${username}`} onClose={onClose}>
      {reporting ? (
        <ReportPostForm post={post} onBack={() => setReporting(false)} onSent={onClose} />
      ) : (
        <div className="post-sheet__rows">
          {isOwner && (
            <button
              type="button"
              className="post-sheet__row"
              data-danger
              disabled={busy}
              onClick={() => void remove()}
            >
              Delete post
            </button>
          )}
          <button type="button" className="post-sheet__row" onClick={share}>
            <span>Share</span>
            {copied.hint && <span className="post-sheet__note">{copied.hint}</span>}
          </button>
          {!isOwner && (
            <button type="button" className="post-sheet__row" onClick={() => setReporting(true)}>
              Report
            </button>
          )}
          {error && (
            <p className="post-sheet__error" role="alert">
              {error}
            </p>
          )}
        </div>
      )}
    </BottomSheet>
  );
}
