import { render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { watchViews } from '../../shared/testing/viewWatch';
import { PostVideo } from './PostVideo';

/** What happened to the video, in order. */
let events: string[] = [];

beforeEach(() => {
  events = [];
  vi.spyOn(HTMLMediaElement.prototype, 'pause').mockImplementation(() => void events.push('pause'));
  vi.spyOn(HTMLMediaElement.prototype, 'play').mockImplementation(() => {
    events.push('play');
    return Promise.resolve();
  });
  vi.spyOn(HTMLMediaElement.prototype, 'load').mockImplementation(() => void events.push('load'));
});

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

function videoElement(): HTMLVideoElement {
  return screen.getByTestId('post-video') as HTMLVideoElement;
}

describe('post video', () => {
  it('loads only metadata until its cell is active, then loads fully and plays; lets go when scrolled away', () => {
    const { rerender, unmount } = render(
      <PostVideo src="/m/clip.mp4" className="layer" active={false} muted />,
    );
    expect([videoElement().preload, videoElement().muted]).toEqual(['metadata', true]);
    expect(events).toEqual([]);
    rerender(<PostVideo src="/m/clip.mp4" className="layer" active muted={false} />);
    const video = videoElement();
    expect([video.preload, video.muted]).toEqual(['auto', false]);
    expect(events).toEqual(['play']);
    unmount();
    expect(video.hasAttribute('src')).toBe(false);
    expect(events).toEqual(['play', 'load']);
  });

  it('plays only while at least half of it is in view', () => {
    const views = watchViews();
    render(<PostVideo src="/m/clip.mp4" className="layer" active muted />);
    const video = videoElement();
    expect(events).toEqual([]);
    const watch = views.watchOf(video);
    watch.see(video, 0.6);
    expect(events).toEqual(['play']);
    const playing = vi.spyOn(HTMLMediaElement.prototype, 'paused', 'get').mockReturnValue(false);
    watch.see(video, 0.4);
    playing.mockRestore();
    // Stopped by loading it afresh, never by a pause.
    expect(events).toEqual(['play', 'load']);
    expect(video).toHaveAttribute('src', '/m/clip.mp4');
    watch.see(video, 1);
    expect(events).toEqual(['play', 'load', 'play']);
  });
});
