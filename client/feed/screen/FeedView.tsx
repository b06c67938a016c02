import { ChevronDown, ChevronUp, Plus } from 'lucide-react';
import { useCallback, useLayoutEffect, useMemo, useRef, useState } from 'react';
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
import { useImpressions } from './useImpressions';
import { useFeedToggle } from './usePostToggles';
import { useVisiblePost } from './useVisiblePost';

export const NARROW_WIDTH = 900;
/** Cells further than this from the active post keep only their empty slot. */
export const DRAWN_AROUND_ACTIVE = 2;
const MORE_BEFORE_END = 3;

interface EngagementTarget {
  postId: string;
  kind: EngagementKind;
}

function scrollToPost(scroller: HTMLElement | null, index: number, behavior: ScrollBehavior) {
  const slot = scroller?.querySelector<HTMLElement>(`[data-index="${index}"]`);
  if (scroller && slot) scroller.scrollTo({ top: slot.offsetTop, behavior });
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
  // there, not from the post still shown. Any gesture of the listener's own drops it.
  const arrowTarget = useRef<number | null>(null);

  const sheetOpen = optionsFor !== null || engagement !== null || creating;
  const active = items[activeIndex] ?? null;
  const activeId = active?.post.id ?? null;
  const previewUrl = active && !playerPlaying ? previewAudioUrl(active.post) : null;
  const preview = usePreviewAudio(activeId, previewUrl, sheetOpen);
  const forgetImpressions = useImpressions(activeId);

  useLayoutEffect(() => {
    scrollToPost(scroller.current, useFeedStore.getState().activeIndex, 'instant');
  }, []);

  const onVisible = useCallback((index: number) => {
    const store = useFeedStore.getState();
    if (index === arrowTarget.current) arrowTarget.current = null;
    if (index !== store.activeIndex) store.setActiveIndex(index);
    if (index >= store.items.length - MORE_BEFORE_END) void store.loadMore();
  }, []);
  useVisiblePost(scroller, items.length, onVisible);

  const stepPost = (step: -1 | 1) => {
    const from = arrowTarget.current ?? activeIndex;
    const to = Math.min(Math.max(from + step, 0), items.length - 1);
    arrowTarget.current = to;
    scrollToPost(scroller.current, to, 'smooth');
  };
  const dropArrowTarget = () => {
    arrowTarget.current = null;
  };

  const refresh = () => {
    forgetImpressions();
    void useFeedStore.getState().refresh();
    requestAnimationFrame(() => scroller.current?.scrollTo({ top: 0 }));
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
          {items.map((item, index) => (
            <section
              key={`${item.post.id}:${index}`}
              className="feed-screen__slot"
              data-feed-slot
              data-index={index}
            >
              {Math.abs(index - activeIndex) <= DRAWN_AROUND_ACTIVE && (
                <div className="feed-screen__frame">
                  <FeedPostCell
                    item={item}
                    active={index === activeIndex && !sheetOpen}
                    playerPlaying={playerPlaying}
                    viewerId={viewerId}
                    preview={index === activeIndex && previewUrl ? preview : null}
                    actions={cellActions}
                  />
                </div>
              )}
            </section>
          ))}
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
