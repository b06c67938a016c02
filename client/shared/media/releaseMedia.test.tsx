import { afterEach, describe, expect, it, vi } from 'vitest';
import { releaseMedia, type ReleasableMedia } from './releaseMedia';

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

  it('a video is let go of without the pause when asked to skip it', () => {
    const { media, calls } = fakeMedia();
    releaseMedia(media, { pause: false });
    expect(calls).toEqual(['remove src', 'load']);
  });
});
