import { useRef } from 'react';
import { useLocation, useParams } from 'react-router';
import { useModalFocus } from '../../ui/useModalFocus';
import { useCloseModal } from '../../frame/postModal';
import { PostPage } from './PostPage';

const POST_PATH = /^\/p\/([^/]+)/;

/** The post id of the route, else the first segment after `/p/` of the address. */
export function modalPostId(param: string | undefined, pathname: string): string | null {
  if (param) return param;
  const segment = POST_PATH.exec(pathname)?.[1];
  if (segment === undefined) return null;
  try {
    return decodeURIComponent(segment);
  } catch {
    return segment;
  }
}

/** The card holds the focus while the post is open and gives it back to what opened it. */
function PostModalCard({ postId, onClose }: { postId: string; onClose: () => void }) {
  const cardRef = useRef<HTMLDivElement>(null);
  useModalFocus(cardRef);
  return (
    <div
      ref={cardRef}
      className="post-modal__card"
      role="dialog"
      aria-modal="true"
      aria-label="Post"
      tabIndex={-1}
    >
      <PostPage key={postId} postId={postId} mode="modal" onClose={onClose} />
    </div>
  );
}

/** A post over the screen it was opened from: the backdrop and the close button close it, Escape does not. */
export function PostModalRoute() {
  const { postId: param } = useParams();
  const { pathname } = useLocation();
  const close = useCloseModal();
  const postId = modalPostId(param, pathname);
  if (!postId) return null;
  return (
    <div
      className="post-modal"
      data-testid="post-modal"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) close();
      }}
    >
      <PostModalCard postId={postId} onClose={close} />
    </div>
  );
}
