import { render } from '@testing-library/react';
import { useRef } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { releaseMedia, useReleaseMediaOnUnmount, type ReleasableMedia } from './releaseMedia';

function fakeMedia(overrides: Partial<ReleasableMedia> = {}) {
  const calls: string[] = [];
  const media: ReleasableMedia = {
    pause: () => void calls.push('pause'),
    removeAttribute: (name) => void calls.push(`remove ${name}`),
    load: () => void calls.push('load'),
    ...overrides,
  };
  return { media, calls };
}

afterEach(() => vi.restoreAllMocks());

describe('releasing a media element', () => {
  it('pauses it, takes its source away and loads it again with none, in that order', () => {
    const { media, calls } = fakeMedia();
    releaseMedia(media);
    expect(calls).toEqual(['pause', 'remove src', 'load']);
  });

  it('an element that refuses does not throw at the caller', () => {
    const { media } = fakeMedia({
      load: () => {
        throw new Error('not supported');
      },
    });
    expect(() => releaseMedia(media)).not.toThrow();
  });

  it('a drawn video is released when its component unmounts, not before', () => {
    const load = vi.spyOn(HTMLMediaElement.prototype, 'load').mockImplementation(() => undefined);
    const pausedInDocument: boolean[] = [];
    vi.spyOn(HTMLMediaElement.prototype, 'pause').mockImplementation(function (this: HTMLMediaElement) {
      pausedInDocument.push(this.isConnected);
    });
    function Video() {
      const ref = useRef<HTMLVideoElement>(null);
      useReleaseMediaOnUnmount(ref);
      return <video ref={ref} src="/m/clip.mp4" data-testid="clip" />;
    }
    const { getByTestId, unmount } = render(<Video />);
    const video = getByTestId('clip');
    expect(load).not.toHaveBeenCalled();
    unmount();
    expect(video.hasAttribute('src')).toBe(false);
    expect(load).toHaveBeenCalledTimes(1);
    // Paused before it left the document, not after.
    expect(pausedInDocument).toEqual([true]);
  });
});
