import { ChevronDown, ChevronUp, Plus } from 'lucide-react';
import { useCallback, useLayoutEffect, useMemo, useRef, useState, type CSSProperties } from 'react';
import { flushSync } from 'react-dom';
import { usePlayerState } from '../../player/playerContext';
import { useSession } from '../../session/SessionProvider';
import { BrandMark } from '../../ui/BrandMark';
import { useWindowWidth } from '../../ui/useWindowWidth';
import { PostCommentsSlot } from '../comments/PostCommentsSlot';
import { useFeedStore } from '../feedStore';
import type { EngagementKind } from '../postRequests';
import { usePreviewAudio } from '../preview/usePreviewAudio';
import type { FeedItem } from '../records/feedItem';
import { postSubtitle, previewAudioUrl } from '../records/postRules';
import { CreateNoticeSheet } from '../sheets/CreateNoticeSheet';
import { EngagementSheet } from '../sheets/EngagementSheet';
import { PostOptionsSheet } from '../sheets/PostOptionsSheet';
import { FeedPostCell, type FeedCellActions } from './FeedPostCell';
import { feedWindow } from './feedWindow';
import { useImpressions } from './useImpressions';
import { useFeedToggle } from './usePostToggles';
import { useVisiblePost } from './useVisiblePost';

export const NARROW_WIDTH = 900;
const MORE_BEFORE_END = 3;

interface EngagementTarget {
  postId: string;
  kind: EngagementKind;
}

function slotOf(scroller: HTMLElement | null, index: number): HTMLElement | null {
  return scroller?.querySelector<HTMLElement>(`[data-feed-slot][data-index="${index}"]`) ?? null;
}

function scrollToPost(scroller: HTMLElement | null, index: number, behavior: ScrollBehavior) {
  const slot = slotOf(scroller, index);
  if (scroller && slot) scroller.scrollTo({ top: slot.offsetTop, behavior });
}

/** The empty space that stands for posts not drawn, each as high as the scroller (see the CSS). */
function spaceFor(posts: number): CSSProperties {
  return { '--feed-posts': posts } as CSSProperties;
}

/** The scroller of posts with the comments rail, the arrows and the sheets. */
export function FeedView() {
  const items = useFeedStore((s) => s.items);
  const activeIndex = useFeedStore((s) => s.activeIndex);
  const playerPlaying = usePlayerState((s) => s.isPlaying);
  const viewerId = useSession().user?.id ?? null;
  const narrow = useWindowWidth() <= NARROW_WIDTH;
  const scroller = useRef<HTMLDivElement>(null);
  const [commentsOpen, setCommentsOpen] = useState(false);
  const [optionsFor, setOptionsFor] = useState<FeedItem | null>(null);
  const [engagement, setEngagement] = useState<EngagementTarget | null>(null);
  const [creating, setCreating] = useState(false);
  const toggle = useFeedToggle();
  // The post an arrow press is scrolling to: a second press before the scroll arrives goes on from
  // there, not from the post still shown, and every post on the way stays drawn. Any gesture of the
  // listener's own drops it.
  const [arrowTarget, setArrowTarget] = useState<number | null>(null);
  const drawn = feedWindow(items.length, activeIndex, arrowTarget);

  const sheetOpen = optionsFor !== null || engagement !== null || creating;
  // An arrow press takes the post it leaves out of play before the scroll starts, instead of the
  // post's videos being found out of view still playing (see useInView); the post it goes to plays
  // once it is there.
  const leaving = arrowTarget !== null && arrowTarget !== activeIndex;
  const active = items[activeIndex] ?? null;
  const activeId = active?.post.id ?? null;
  const previewUrl = active && !playerPlaying ? previewAudioUrl(active.post) : null;
  const preview = usePreviewAudio(activeId, previewUrl, sheetOpen);
  const forgetImpressions = useImpressions(activeId);

  // The active post is always in view, except when it was chosen by something other than scrolling:
  // the screen opening on the post left last time, or a reload starting again at the first post.
  // Then it is brought to the top at once.
  useLayoutEffect(() => {
    const box = scroller.current;
    const slot = slotOf(box, activeIndex);
    if (box && slot && Math.abs(box.scrollTop - slot.offsetTop) >= box.clientHeight)
      box.scrollTo({ top: slot.offsetTop, behavior: 'instant' });
  }, [activeIndex]);

  const onVisible = useCallback((index: number) => {
    const store = useFeedStore.getState();
    setArrowTarget((target) => (target === index ? null : target));
    if (index !== store.activeIndex) store.setActiveIndex(index);
    if (index >= store.items.length - MORE_BEFORE_END) void store.loadMore();
  }, []);
  const watchSlot = useVisiblePost(scroller, items.length, onVisible);

  const stepPost = (step: -1 | 1) => {
    const from = arrowTarget ?? activeIndex;
    const to = Math.min(Math.max(from + step, 0), items.length - 1);
    // Drawn before the scroll starts, so that the scroll has it to come to rest on.
    flushSync(() => setArrowTarget(to));
    scrollToPost(scroller.current, to, 'smooth');
  };
  const dropArrowTarget = () => setArrowTarget(null);

  const refresh = () => {
    forgetImpressions();
    void useFeedStore.getState().refresh();
    requestAnimationFrame(() => {
      // The first post is drawn before the scroller goes to the top.
      flushSync(() => {
        setArrowTarget(null);
        useFeedStore.getState().setActiveIndex(0);
      });
      scroller.current?.scrollTo({ top: 0 });
    });
  };

  const cellActions = useMemo<FeedCellActions>(
    () => ({
      like: (postId) => void toggle(postId, 'like'),
      repost: (postId) => void toggle(postId, 'repost'),
      openComments: () => setCommentsOpen(true),
      openLikers: (postId) => setEngagement({ postId, kind: 'likes' }),
      openReposters: (postId) => setEngagement({ postId, kind: 'reposts' }),
      openOptions: setOptionsFor,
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
      {narrow && !commentsOpen && (
        <div className="feed-screen__top-bar">
          <button type="button" className="feed-screen__logo" aria-label="Refresh feed" onClick={refresh}>
            <BrandMark to="" compact />
          </button>
          <button
            type="button"
            className="feed-screen__create"
            aria-label="Create"
            onClick={() => setCreating(true)}
          >
            <Plus aria-hidden="true" />
          </button>
        </div>
      )}
      {!narrow && !commentsOpen && (
        <button
          type="button"
          className="feed-screen__create feed-screen__create--floating"
          aria-label="Create"
          onClick={() => setCreating(true)}
        >
          <Plus aria-hidden="true" />
          <span>Create</span>
        </button>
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
        {commentsOpen && active && (
          <aside className="feed-screen__comments" onWheel={(event) => event.stopPropagation()}>
            <PostCommentsSlot
              key={active.post.id}
              postId={active.post.id}
              subtitle={postSubtitle(active.post)}
              onClose={() => setCommentsOpen(false)}
              onCommentCreated={() =>
                useFeedStore.getState().patchItem(active.post.id, (held) => ({
                  ...held,
                  post: { ...held.post, comment_count: (Number(held.post.comment_count) || 0) + 1 },
                }))
              }
            />
          </aside>
        )}
        {!narrow && (
          <div className="feed-screen__arrows">
            <button
              type="button"
              aria-label="Previous post"
              disabled={activeIndex <= 0}
              onClick={() => stepPost(-1)}
            >
              <ChevronUp aria-hidden="true" />
            </button>
            <button
              type="button"
              aria-label="Next post"
              disabled={activeIndex >= items.length - 1}
              onClick={() => stepPost(1)}
            >
              <ChevronDown aria-hidden="true" />
            </button>
          </div>
        )}
      </div>
      {optionsFor && (
        <PostOptionsSheet
          item={optionsFor}
          viewerId={viewerId}
          onClose={() => setOptionsFor(null)}
          onDeleted={(postId) => useFeedStore.getState().removeItem(postId)}
        />
      )}
      {engagement && (
        <EngagementSheet
          key={`${engagement.postId}:${engagement.kind}`}
          postId={engagement.postId}
          kind={engagement.kind}
          onClose={() => setEngagement(null)}
        />
      )}
      {creating && <CreateNoticeSheet onClose={() => setCreating(false)} />}
    </div>
  );
}
