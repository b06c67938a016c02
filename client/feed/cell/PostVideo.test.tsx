import { render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { PostVideo } from './PostVideo';

afterEach(() => vi.restoreAllMocks());

describe('post video', () => {
  it('lets go of its file when its cell is scrolled away', () => {
    vi.spyOn(HTMLMediaElement.prototype, 'pause').mockImplementation(() => undefined);
    vi.spyOn(HTMLMediaElement.prototype, 'play').mockImplementation(() => Promise.resolve());
    const load = vi.spyOn(HTMLMediaElement.prototype, 'load').mockImplementation(() => undefined);
    const { unmount } = render(<PostVideo src="/m/clip.mp4" className="layer" active muted={false} />);
    const video = screen.getByTestId('post-video');
    expect(video).toHaveAttribute('src', '/m/clip.mp4');
    unmount();
    expect(video.hasAttribute('src')).toBe(false);
    expect(load).toHaveBeenCalledTimes(1);
  });
});
