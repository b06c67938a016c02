// An IntersectionObserver for tests: installed in place of the browser's, it reports what the test says.
import { act } from '@testing-library/react';
import { vi } from 'vitest';

export class FakeViewWatch {
  static made: FakeViewWatch[] = [];
  readonly watched = new Set<Element>();
  constructor(readonly report: IntersectionObserverCallback) {
    FakeViewWatch.made.push(this);
  }
  observe(target: Element) {
    this.watched.add(target);
  }
  unobserve(target: Element) {
    this.watched.delete(target);
  }
  disconnect() {
    this.watched.clear();
  }
  /** Reports that `ratio` of `target` is in view. */
  see(target: Element, ratio: number) {
    const entry = { target, isIntersecting: ratio > 0, intersectionRatio: ratio };
    act(() =>
      this.report([entry as unknown as IntersectionObserverEntry], this as unknown as IntersectionObserver),
    );
  }
}

/** Installs the fake for this test (undone by `vi.unstubAllGlobals`) and answers the watch of `target`. */
export function watchViews(): { watchOf(target: Element): FakeViewWatch } {
  FakeViewWatch.made = [];
  vi.stubGlobal('IntersectionObserver', FakeViewWatch);
  return {
    watchOf(target) {
      const watch = FakeViewWatch.made.find((made) => made.watched.has(target));
      if (!watch) throw new Error('nothing watches whether this element is in view');
      return watch;
    },
  };
}
