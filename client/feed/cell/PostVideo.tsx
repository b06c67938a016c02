import { useEffect, useRef, useState } from 'react';
import { useInView } from '../../shared/media/useInView';
import { useVideoPlayback } from '../../shared/media/useVideoPlayback';

export interface PostVideoProps {
  src: string;
  className: string;
  active: boolean;
  muted: boolean;
}

/**
 * One video layer of a post: muted and metadata-only until its cell is active, then loaded and
 * playing while at least half of it is in view (refused playback is ignored); back at its start,
 * paused, when the cell stops being active. A video that fails to load is taken away, leaving the
 * layers beneath; one scrolled away lets go of its file.
 */
export function PostVideo({ src, className, active, muted }: PostVideoProps) {
  const video = useRef<HTMLVideoElement>(null);
  const [failedSrc, setFailedSrc] = useState<string | null>(null);
  const failed = failedSrc === src;
  const inView = useInView(video);
  useVideoPlayback(video, active && inView && !failed);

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
