import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { useReleaseMediaOnUnmount } from '../../shared/media/releaseMedia';
import { useInView } from '../../shared/media/useInView';

export interface PostVideoProps {
  src: string;
  className: string;
  active: boolean;
  muted: boolean;
}

/**
 * One video layer of a post: muted and metadata-only until its cell is active, then loaded and
 * playing while at least half of it is in view (refused playback is ignored); paused and rewound when
 * the cell stops being active. A video that fails to load is taken away, leaving the layers beneath;
 * one scrolled away lets go of its file.
 *
 * The pause comes in the commit that makes the cell inactive, before the effects of the screen around
 * it: the feed may then scroll another post into place at once, and this video must not be found out
 * of view still playing (see `useInView`).
 */
export function PostVideo({ src, className, active, muted }: PostVideoProps) {
  const video = useRef<HTMLVideoElement>(null);
  const [failedSrc, setFailedSrc] = useState<string | null>(null);
  const failed = failedSrc === src;
  const inView = useInView(video);
  useReleaseMediaOnUnmount(video);

  useLayoutEffect(() => {
    const element = video.current;
    if (!element) return;
    if (active && inView) {
      element.play()?.catch(() => undefined);
    } else {
      element.pause();
      if (!active) element.currentTime = 0;
    }
  }, [active, inView, src, failed]);

  useEffect(() => {
    if (video.current) video.current.muted = muted;
  }, [muted]);

  if (failed) return null;
  return (
    <video
      ref={video}
      className={className}
      src={src}
      muted={muted || !active}
      loop
      playsInline
      preload={active ? 'auto' : 'metadata'}
      onError={() => setFailedSrc(src)}
      data-testid="post-video"
      data-active={active || undefined}
    />
  );
}
