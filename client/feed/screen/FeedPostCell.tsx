import { memo } from 'react';
import { PostCell, type PostCellProps } from '../cell/PostCell';
import type { FeedItem } from '../records/feedItem';

/** What a feed cell can ask of the screen, for the post it shows. One object for every cell. */
export interface FeedCellActions {
  like(postId: string): void;
  repost(postId: string): void;
  openComments(): void;
  openLikers(postId: string): void;
  openReposters(postId: string): void;
  openOptions(item: FeedItem): void;
}

export interface FeedPostCellProps extends Pick<
  PostCellProps,
  'item' | 'active' | 'playerPlaying' | 'viewerId' | 'preview'
> {
  actions: FeedCellActions;
}

/**
 * A post of the feed. It takes the screen's actions as one unchanging object and binds them to its
 * post here, so a move from one post to the next draws again only the cells whose props changed:
 * the one that stops and the one that starts being active.
 */
export const FeedPostCell = memo(function FeedPostCell({ item, actions, ...shown }: FeedPostCellProps) {
  const postId = item.post.id;
  return (
    <PostCell
      item={item}
      {...shown}
      onLike={() => actions.like(postId)}
      onRepost={() => actions.repost(postId)}
      onComments={actions.openComments}
      onLikers={() => actions.openLikers(postId)}
      onReposters={() => actions.openReposters(postId)}
      onMediaLongPress={() => actions.openOptions(item)}
    />
  );
});
