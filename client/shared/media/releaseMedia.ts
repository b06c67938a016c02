/** The part of a media element that letting it go needs. */
export interface ReleasableMedia {
  pause(): void;
  removeAttribute(name: string): void;
  load(): void;
}

export interface ReleaseOptions {
  /**
   * Pause before taking the source away (the default), so that the element reports the pause to its
   * listeners first. Videos skip it: see `useVideoPlayback`.
   */
  pause?: boolean;
}

/**
 * Lets a media element go of its file and decoder now instead of whenever the element is collected:
 * paused, its source taken away and loaded again with none, which drops what it had buffered. A
 * detached element that still holds a source keeps its whole pipeline until then.
 */
export function releaseMedia(media: ReleasableMedia, { pause = true }: ReleaseOptions = {}): void {
  try {
    if (pause) media.pause();
    media.removeAttribute('src');
    media.load();
  } catch {
    // Releasing is best effort: an element that refuses keeps its resources until it is collected.
  }
}
