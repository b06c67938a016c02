import { ChevronDown, ChevronUp, Plus } from 'lucide-react';
import { BrandMark } from '../../ui/BrandMark';

/** The narrow window's top bar (refresh and create), or the wide window's floating Create button. */
export function FeedTopControls({
  narrow,
  onRefresh,
  onCreate,
}: {
  narrow: boolean;
  onRefresh: () => void;
  onCreate: () => void;
}) {
  if (!narrow)
    return (
      <button
        type="button"
        className="feed-screen__create feed-screen__create--floating"
        aria-label="Create"
        onClick={onCreate}
      >
        <Plus aria-hidden="true" />
        <span>Create</span>
      </button>
    );
  return (
    <div className="feed-screen__top-bar">
      <button type="button" className="feed-screen__logo" aria-label="Refresh feed" onClick={onRefresh}>
        <BrandMark to="" compact />
      </button>
      <button type="button" className="feed-screen__create" aria-label="Create" onClick={onCreate}>
        <Plus aria-hidden="true" />
      </button>
    </div>
  );
}

/** The previous and next arrows of wide windows. */
export function FeedArrows({
  activeIndex,
  count,
  onStep,
}: {
  activeIndex: number;
  count: number;
  onStep: (step: -1 | 1) => void;
}) {
  return (
    <div className="feed-screen__arrows">
      <button type="button" aria-label="Previous post" disabled={activeIndex <= 0} onClick={() => onStep(-1)}>
        <ChevronUp aria-hidden="true" />
      </button>
      <button
        type="button"
        aria-label="Next post"
        disabled={activeIndex >= count - 1}
        onClick={() => onStep(1)}
      >
        <ChevronDown aria-hidden="true" />
      </button>
    </div>
  );
}
