import { useLayoutEffect, type RefObject } from 'react';
import { releaseMedia } from './releaseMedia';

/**
 * Loads a video's file afresh, paused at its start: the playing decoder is torn down rather than
 * paused. WebKitGTK drawing without a GPU can deadlock when a playing video is paused, whether by
 * the page or by the engine finding a muted one out of view: its decoder thread waits for the page's
 * thread to draw a frame while the page's thread waits for the decoder to pause, and the page freezes
 * for good. Taking the source away ends that wait before the decoder stops.
 */
export function reloadVideo(video: HTMLVideoElement): void {
  const src = video.getAttribute('src');
  releaseMedia(video, { pause: false });
  if (src !== null) video.setAttribute('src', src);
}

/** Stops a video where it rests: one that plays is loaded afresh (see `reloadVideo`), one already paused is rewound. */
export function stopVideo(video: HTMLVideoElement): void {
  if (!video.paused) reloadVideo(video);
  else if (video.currentTime !== 0) video.currentTime = 0;
}

/**
 * Plays the video behind `ref` while `playing` (once `canStart`, when the caller waits for a first
 * frame) and stops it otherwise (`stopVideo`); lets go of its file when the component goes away.
 * Both happen in the commit that decides, before the effects of the screen around the video (which
 * may scroll it away at once) and while the video is still in the document: a video is never found
 * out of view by the engine while it still plays because of this code.
 */
export function useVideoPlayback(
  ref: RefObject<HTMLVideoElement | null>,
  playing: boolean,
  canStart = true,
): void {
  useLayoutEffect(() => {
    const video = ref.current;
    if (!video) return;
    if (!playing) {
      stopVideo(video);
      return;
    }
    if (!canStart) return;
    try {
      Promise.resolve(video.play()).catch(() => undefined);
    } catch {
      // A refused start leaves the video where it is.
    }
  }, [ref, playing, canStart]);

  useLayoutEffect(() => {
    const video = ref.current;
    return () => {
      if (video) releaseMedia(video, { pause: false });
    };
  }, [ref]);
}
