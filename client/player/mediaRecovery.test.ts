import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeAudio } from './fakeAudio';
import { watchMedia } from './mediaRecovery';

const URL_A = 'http://media/a.ogg';
const STALL_MS = 10_000;

function setup({ playing = true } = {}) {
  const media = new FakeAudio();
  media.src = URL_A;
  media.paused = !playing;
  let url: string | null = URL_A;
  let wants = playing;
  let regained: (() => void) | null = null;
  const resumes: Array<[number, boolean]> = [];
  const failures = vi.fn();
  const detach = watchMedia({
    media,
    currentUrl: () => url,
    position: () => media.currentTime,
    wantsToPlay: () => wants,
    resume: (at, play) => resumes.push([at, play]),
    noteFailure: failures,
    onRegained: (listener) => {
      regained = listener;
      return () => (regained = null);
    },
    stallMs: STALL_MS,
  });
  return {
    media,
    resumes,
    failures,
    detach,
    changeTrack: (next: string | null) => (url = next),
    pause: () => (wants = false),
    connectionBack: () => regained?.(),
  };
}

/** The waits between loads while they keep failing. */
function waitsUntilLoads(resumes: unknown[], count: number): number[] {
  const waits: number[] = [];
  while (resumes.length < count) {
    const before = resumes.length;
    let waited = 0;
    while (resumes.length === before) {
      vi.advanceTimersByTime(500);
      waited += 500;
      if (waited > 60_000) throw new Error('no reload');
    }
    waits.push(waited);
  }
  return waits;
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('watchMedia', () => {
  it('loads a broken track again where it was, less often while it fails, until it plays on', () => {
    const { media, resumes, failures } = setup();
    media.reportTime(42);
    media.fail(2);
    expect(failures).toHaveBeenCalledTimes(1);
    expect(waitsUntilLoads(resumes, 5)).toEqual([1000, 2000, 4000, 8000, 10000]);
    expect(resumes.every(([at, play]) => at === 42 && play)).toBe(true);
    // The reload reports its position first; only playing past it ends the trouble.
    media.reportTime(42);
    vi.advanceTimersByTime(10_000);
    expect(resumes).toHaveLength(6);
    media.reportTime(43);
    vi.advanceTimersByTime(60_000);
    expect(resumes).toHaveLength(6);
  });

  it('tries at once when the connection comes back', () => {
    const { media, resumes, connectionBack } = setup();
    media.reportTime(7);
    media.fail(2);
    connectionBack();
    expect(resumes).toEqual([[7, true]]);
    media.reportTime(8);
    connectionBack();
    expect(resumes).toHaveLength(1);
  });

  it('loads again when waiting brings no progress for the stall limit, and not while it moves on', () => {
    const { media, resumes } = setup();
    media.reportTime(3);
    media.emit('waiting');
    vi.advanceTimersByTime(STALL_MS - 1);
    media.reportTime(3.25);
    vi.advanceTimersByTime(STALL_MS);
    expect(resumes).toEqual([]);
    media.emit('stalled');
    vi.advanceTimersByTime(STALL_MS);
    expect(resumes).toEqual([[3.25, true]]);
  });

  it('leaves paused media, a track that cannot be decoded and a track no longer current alone', () => {
    const paused = setup({ playing: false });
    paused.media.emit('waiting');
    vi.advanceTimersByTime(STALL_MS * 2);
    expect(paused.resumes).toEqual([]);

    const undecodable = setup();
    undecodable.media.fail(3);
    vi.advanceTimersByTime(60_000);
    expect(undecodable.resumes).toEqual([]);

    const left = setup();
    left.media.fail(2);
    left.changeTrack('http://media/b.ogg');
    vi.advanceTimersByTime(60_000);
    expect(left.resumes).toEqual([]);
  });

  it('keeps a pause the listener made while the media was broken', () => {
    const { media, resumes, pause } = setup();
    media.fail(2);
    pause();
    vi.advanceTimersByTime(1000);
    expect(resumes).toEqual([[0, false]]);
  });
});
