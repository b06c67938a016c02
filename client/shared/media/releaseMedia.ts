import { useLayoutEffect, type RefObject } from 'react';

/** The part of a media element that letting it go needs. */
export interface ReleasableMedia {
  pause(): void;
  removeAttribute(name: string): void;
  load(): void;
}

/**
 * Lets a media element go of its file and decoder now instead of whenever the element is collected:
 * paused, its source taken away and loaded again with none, which drops what it had buffered. A
 * detached element that still holds a source keeps its whole pipeline until then.
 */
export function releaseMedia(media: ReleasableMedia): void {
  try {
    media.pause();
    media.removeAttribute('src');
    media.load();
  } catch {
    // Releasing is best effort: an element that refuses keeps its resources until it is collected.
  }
}

/**
 * Releases the element behind `ref` when the component that draws it goes away: in the commit that
 * takes it out, while it is still in the document, so that it is paused by this code before the
 * engine finds a playing element gone from view (see `useInView`).
 */
export function useReleaseMediaOnUnmount(ref: RefObject<ReleasableMedia | null>): void {
  useLayoutEffect(() => {
    const media = ref.current;
    return () => {
      if (media) releaseMedia(media);
    };
  }, [ref]);
}
