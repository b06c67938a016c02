import { useParams } from 'react-router';
import { PostPage } from './PostPage';

/** A post opened from its link: the page inside the frame. */
export function PostPageRoute() {
  const { postId } = useParams();
  if (!postId) return null;
  return <PostPage key={postId} postId={postId} mode="page" />;
}
