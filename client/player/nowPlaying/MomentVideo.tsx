import { useLayoutEffect, useRef, useState } from 'react';
import { useInView } from '../../shared/media/useInView';
import { reloadVideo, useVideoPlayback } from '../../shared/media/useVideoPlayback';

interface Props {
  url: string;
  /** Changes of the track restart the video even when the URL stays. */
  trackId: string;
  isPlaying: boolean;
  /** Told whether the video shows a frame, so the artwork can stand in until it does. */
  onVisibleChange: (visible: boolean) => void;
}

/**
 * The track's short silent loop; it plays while the player plays, once its first frame is there,
 * and while at least half of it is in view (the panel scrolls).
 */
export function MomentVideo({ url, trackId, isPlaying, onVisibleChange }: Props) {
  const ref = useRef<HTMLVideoElement>(null);
  const [ready, setReady] = useState(false);
  const inView = useInView(ref);

  useLayoutEffect(() => {
    const video = ref.current;
    if (!video) return undefined;
    reloadVideo(video);
    return () => {
      setReady(false);
      onVisibleChange(false);
    };
  }, [url, trackId, onVisibleChange]);
  useVideoPlayback(ref, isPlaying && inView, ready);

  return (
    <video
      ref={ref}
      className="now-playing__video"
      data-ready={ready}
      src={url}
      muted
      loop
      playsInline
      preload="auto"
      aria-hidden="true"
      onLoadedData={() => {
        setReady(true);
        onVisibleChange(true);
      }}
      onError={() => {
        setReady(false);
        onVisibleChange(false);
      }}
    />
  );
}
