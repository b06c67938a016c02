import { useCallback, useEffect, useRef, useState } from 'react';
import { releaseMedia } from '../../shared/media/releaseMedia';
import { PREVIEW_LIMIT_S, previewProgress } from './previewClock';

export interface PreviewAudio {
  progress: number;
  isPlaying: boolean;
  hasSource: boolean;
  /** Plays a paused preview (clearing the listener's pause) or pauses a playing one (setting it). */
  toggle(): void;
}

const ignore = () => undefined;

/**
 * The feed's and the post page's own looping preview, on an audio element of its own (never the
 * player's). `key` names the post shown: a new key or URL starts again from 0. `held` pauses the
 * preview (a sheet is open) and resumes it afterwards unless the listener paused it.
 */
export function usePreviewAudio(key: string | null, url: string | null, held: boolean): PreviewAudio {
  const [audio] = useState(() => (typeof Audio === 'undefined' ? null : new Audio()));
  const [progress, setProgress] = useState(0);
  const [isPlaying, setIsPlaying] = useState(false);
  const [hasSource, setHasSource] = useState(false);
  const listenerPaused = useRef(false);
  const heldRef = useRef(held);

  const playUnlessPaused = useCallback(() => {
    if (!audio || listenerPaused.current || heldRef.current) return;
    audio.play()?.catch(ignore);
  }, [audio]);

  useEffect(() => {
    if (!audio) return;
    const onTime = () => {
      setProgress(previewProgress(audio.currentTime, audio.duration));
      if (audio.currentTime >= PREVIEW_LIMIT_S) {
        audio.currentTime = 0;
        playUnlessPaused();
      }
    };
    const onEnded = () => {
      audio.currentTime = 0;
      playUnlessPaused();
    };
    const onPlay = () => setIsPlaying(true);
    const onPause = () => setIsPlaying(false);
    audio.addEventListener('timeupdate', onTime);
    audio.addEventListener('ended', onEnded);
    audio.addEventListener('play', onPlay);
    audio.addEventListener('pause', onPause);
    return () => {
      audio.removeEventListener('timeupdate', onTime);
      audio.removeEventListener('ended', onEnded);
      audio.removeEventListener('play', onPlay);
      audio.removeEventListener('pause', onPause);
      releaseMedia(audio);
    };
  }, [audio, playUnlessPaused]);

  useEffect(() => {
    if (!audio) return;
    listenerPaused.current = false;
    releaseMedia(audio);
    const start = window.setTimeout(() => {
      setProgress(0);
      setHasSource(url !== null);
      if (!url) return;
      audio.src = url;
      audio.currentTime = 0;
      playUnlessPaused();
    }, 0);
    return () => {
      window.clearTimeout(start);
      audio.pause();
    };
  }, [audio, key, url, playUnlessPaused]);

  useEffect(() => {
    heldRef.current = held;
    if (!audio || !audio.getAttribute('src')) return;
    if (held) audio.pause();
    else playUnlessPaused();
  }, [audio, held, playUnlessPaused]);

  const toggle = useCallback(() => {
    if (!audio || !audio.getAttribute('src')) return;
    if (audio.paused) {
      listenerPaused.current = false;
      audio.play()?.catch(ignore);
    } else {
      listenerPaused.current = true;
      audio.pause();
    }
  }, [audio]);

  return { progress, isPlaying, hasSource, toggle };
}
