import { render, screen } from '@testing-library/react';
import { useLayoutEffect } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { watchViews } from '../../shared/testing/viewWatch';
import { PostVideo } from './PostVideo';

/** What happened to the videos and the screen around them, in order. */
let events: string[] = [];

beforeEach(() => {
  events = [];
  vi.spyOn(HTMLMediaElement.prototype, 'pause').mockImplementation(() => void events.push('pause'));
  vi.spyOn(HTMLMediaElement.prototype, 'play').mockImplementation(() => {
    events.push('play');
    return Promise.resolve();
  });
  vi.spyOn(HTMLMediaElement.prototype, 'load').mockImplementation(() => undefined);
});

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('post video', () => {
  it('lets go of its file when its cell is scrolled away', () => {
    const { unmount } = render(<PostVideo src="/m/clip.mp4" className="layer" active muted={false} />);
    const video = screen.getByTestId('post-video');
    expect(video).toHaveAttribute('src', '/m/clip.mp4');
    unmount();
    expect(video.hasAttribute('src')).toBe(false);
    expect(HTMLMediaElement.prototype.load).toHaveBeenCalledTimes(1);
  });

  it('is paused when its cell stops being active, before the screen around it scrolls', () => {
    function Screen({ active }: { active: boolean }) {
      // The feed brings a post chosen otherwise than by scrolling into place in its own layout effect.
      useLayoutEffect(() => {
        if (!active) events.push('scroll');
      }, [active]);
      return <PostVideo src="/m/clip.mp4" className="layer" active={active} muted />;
    }
    const { rerender } = render(<Screen active />);
    const video = screen.getByTestId('post-video') as HTMLVideoElement;
    expect(events).toEqual(['play']);
    video.currentTime = 3;
    rerender(<Screen active={false} />);
    expect(events).toEqual(['play', 'pause', 'scroll']);
    expect(video.currentTime).toBe(0);
  });

  it('plays only while at least half of it is in view, and pauses where it is when it leaves', () => {
    const views = watchViews();
    render(<PostVideo src="/m/clip.mp4" className="layer" active muted />);
    const video = screen.getByTestId('post-video') as HTMLVideoElement;
    expect(events).not.toContain('play');
    const watch = views.watchOf(video);
    watch.see(video, 0.6);
    expect(events.at(-1)).toBe('play');
    video.currentTime = 2;
    watch.see(video, 0.4);
    expect(events.at(-1)).toBe('pause');
    expect(video.currentTime).toBe(2);
    watch.see(video, 1);
    expect(events.at(-1)).toBe('play');
  });
});
