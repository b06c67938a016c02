import { useMemo, useState, type CSSProperties } from 'react';
import { usePlayerState } from '../../player/playerContext';
import { useSession } from '../../session/SessionProvider';
import { useWindowWidth } from '../../ui/useWindowWidth';
import { PostCommentsSlot } from '../comments/PostCommentsSlot';
import { useFeedStore } from '../feedStore';
import { usePreviewAudio } from '../preview/usePreviewAudio';
import type { FeedItem } from '../records/feedItem';
import { postSubtitle, previewAudioUrl } from '../records/postRules';
import { FeedArrows, FeedTopControls } from './FeedControls';
import { FeedPostCell, type FeedCellActions } from './FeedPostCell';
import { FeedSheets, NO_SHEET, type OpenSheets } from './FeedSheets';
import { useFeedScroller } from './useFeedScroller';
import { useImpressions } from './useImpressions';
import { useFeedToggle } from './usePostToggles';

export const NARROW_WIDTH = 900;

/** The empty space that stands for posts not drawn, each as high as the scroller (see the CSS). */
function spaceFor(posts: number): CSSProperties {
  return { '--feed-posts': posts } as CSSProperties;
}

function addComment(postId: string) {
  useFeedStore.getState().patchItem(postId, (held) => ({
    ...held,
    post: { ...held.post, comment_count: (Number(held.post.comment_count) || 0) + 1 },
  }));
}

/** The comments rail beside the active post; wheel turns inside it do not move the feed. */
function CommentsRail({ active, onClose }: { active: FeedItem; onClose: () => void }) {
  return (
    <aside className="feed-screen__comments" onWheel={(event) => event.stopPropagation()}>
      <PostCommentsSlot
        key={active.post.id}
        postId={active.post.id}
        subtitle={postSubtitle(active.post)}
        onClose={onClose}
        onCommentCreated={() => addComment(active.post.id)}
      />
    </aside>
  );
}

/** The scroller of posts with the comments rail, the arrows and the sheets. */
export function FeedView() {
  const items = useFeedStore((s) => s.items);
  const playerPlaying = usePlayerState((s) => s.isPlaying);
  const viewerId = useSession().user?.id ?? null;
  const narrow = useWindowWidth() <= NARROW_WIDTH;
  const [commentsOpen, setCommentsOpen] = useState(false);
  const [sheets, setSheets] = useState<OpenSheets>(NO_SHEET);
  const toggle = useFeedToggle();

  const sheetOpen = sheets !== NO_SHEET;
  const activeIndex = useFeedStore((s) => s.activeIndex);
  const active = items[activeIndex] ?? null;
  const activeId = active?.post.id ?? null;
  const previewUrl = active && !playerPlaying ? previewAudioUrl(active.post) : null;
  const preview = usePreviewAudio(activeId, previewUrl, sheetOpen);
  const forgetImpressions = useImpressions(activeId);
  const { scroller, watchSlot, drawn, leaving, stepPost, dropArrowTarget, refresh } =
    useFeedScroller(forgetImpressions);

  const cellActions = useMemo<FeedCellActions>(
    () => ({
      like: (postId) => void toggle(postId, 'like'),
      repost: (postId) => void toggle(postId, 'repost'),
      openComments: () => setCommentsOpen(true),
      openLikers: (postId) => setSheets({ ...NO_SHEET, engagement: { postId, kind: 'likes' } }),
      openReposters: (postId) => setSheets({ ...NO_SHEET, engagement: { postId, kind: 'reposts' } }),
      openOptions: (item) => setSheets({ ...NO_SHEET, optionsFor: item }),
    }),
    [toggle],
  );

  return (
    <div
      className="feed-screen"
      data-testid="home-screen"
      data-narrow={narrow || undefined}
      data-comments={commentsOpen || undefined}
    >
      {!commentsOpen && (
        <FeedTopControls
          narrow={narrow}
          onRefresh={refresh}
          onCreate={() => setSheets({ ...NO_SHEET, creating: true })}
        />
      )}
      <div className="feed-screen__stage">
        <div
          className="feed-screen__scroller"
          ref={scroller}
          data-testid="feed-scroller"
          onWheel={dropArrowTarget}
          onTouchStart={dropArrowTarget}
          onKeyDown={dropArrowTarget}
        >
          <div className="feed-screen__space" style={spaceFor(drawn.start)} data-feed-space="before" />
          {items.slice(drawn.start, drawn.end).map((item, offset) => {
            const index = drawn.start + offset;
            return (
              <section
                key={`${item.post.id}:${index}`}
                ref={watchSlot}
                className="feed-screen__slot"
                data-feed-slot
                data-index={index}
              >
                <div className="feed-screen__frame">
                  <FeedPostCell
                    item={item}
                    active={index === activeIndex && !sheetOpen && !leaving}
                    playerPlaying={playerPlaying}
                    viewerId={viewerId}
                    preview={index === activeIndex && previewUrl ? preview : null}
                    actions={cellActions}
                  />
                </div>
              </section>
            );
          })}
          <div
            className="feed-screen__space"
            style={spaceFor(items.length - drawn.end)}
            data-feed-space="after"
          />
        </div>
        {commentsOpen && active && <CommentsRail active={active} onClose={() => setCommentsOpen(false)} />}
        {!narrow && <FeedArrows activeIndex={activeIndex} count={items.length} onStep={stepPost} />}
      </div>
      <FeedSheets open={sheets} viewerId={viewerId} onClose={() => setSheets(NO_SHEET)} />
    </div>
  );
}
