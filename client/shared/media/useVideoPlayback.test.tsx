import { render, screen } from '@testing-library/react';
import { useLayoutEffect, useRef } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useVideoPlayback } from './useVideoPlayback';

/** What was done to the video and the screen around it, in order. */
let calls: string[] = [];
/** What the video answers for `paused` (jsdom plays nothing). */
let playing = false;

beforeEach(() => {
  calls = [];
  playing = false;
  vi.spyOn(HTMLMediaElement.prototype, 'paused', 'get').mockImplementation(() => !playing);
  vi.spyOn(HTMLMediaElement.prototype, 'play').mockImplementation(() => {
    calls.push('play');
    playing = true;
    return Promise.resolve();
  });
  vi.spyOn(HTMLMediaElement.prototype, 'pause').mockImplementation(() => void calls.push('pause'));
  vi.spyOn(HTMLMediaElement.prototype, 'load').mockImplementation(function (this: HTMLMediaElement) {
    playing = false;
    const detached = this.isConnected ? '' : ' (detached)';
    calls.push(`load ${this.getAttribute('src') ?? 'nothing'}${detached}`);
  });
});

afterEach(() => vi.restoreAllMocks());

function Video({ play, canStart = true }: { play: boolean; canStart?: boolean }) {
  const ref = useRef<HTMLVideoElement>(null);
  useVideoPlayback(ref, play, canStart);
  // The screen around a video may scroll it away at once in its own layout effect.
  useLayoutEffect(() => {
    if (!play) calls.push('scroll');
  }, [play]);
  return <video ref={ref} src="/m/clip.mp4" data-testid="clip" />;
}

function clip(): HTMLVideoElement {
  return screen.getByTestId('clip') as HTMLVideoElement;
}

describe('video playback', () => {
  it('a playing video that stops is loaded afresh instead of paused, before the screen scrolls', () => {
    const { rerender } = render(<Video play />);
    rerender(<Video play={false} />);
    expect(calls).toEqual(['play', 'load nothing', 'scroll']);
    expect(clip()).toHaveAttribute('src', '/m/clip.mp4');
    expect(clip().paused).toBe(true);
  });

  it('a paused video that is to stop is only rewound', () => {
    const { rerender } = render(<Video play canStart={false} />);
    clip().currentTime = 4;
    rerender(<Video play={false} canStart={false} />);
    expect(clip().currentTime).toBe(0);
    expect(calls).toEqual(['scroll']);
  });

  it('starts only once it may', () => {
    const { rerender } = render(<Video play canStart={false} />);
    expect(calls).toEqual([]);
    rerender(<Video play canStart />);
    expect(calls).toEqual(['play']);
  });

  it('lets go of its file when it goes away, while still in the document and without a pause', () => {
    const { unmount } = render(<Video play />);
    const video = clip();
    unmount();
    expect(video.hasAttribute('src')).toBe(false);
    expect(calls).toEqual(['play', 'load nothing']);
  });
});
