import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../api/ApiError';
import { deferred } from '../../shared/testing/deferred';
import { readAppleTrackDetail, readVelkoTrackDetail } from '../records/trackDetail';
import { FRESH_FOR_MS, trackKey, useTrackDetailCache } from './trackDetailCache';
import { fetchAppleTrack, fetchVelkoTrack, sendTrackFlag } from './trackRequests';

vi.mock('./trackRequests', () => ({
  fetchVelkoTrack: vi.fn(),
  fetchAppleTrack: vi.fn(),
  sendTrackFlag: vi.fn(),
}));

const fetchVelko = vi.mocked(fetchVelkoTrack);
const fetchApple = vi.mocked(fetchAppleTrack);
const sendFlag = vi.mocked(sendTrackFlag);
const cache = () => useTrackDetailCache.getState();

const velkoDetail = (name: string, extra: Record<string, unknown> = {}) =>
  readVelkoTrackDetail({
    track: { id: 't1', name, like_count: 0, save_count: 2, ...extra },
    viewer: { isLiked: false },
  });

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(new Date('2026-01-01T00:00:00Z'));
  cache().reset();
  fetchVelko.mockReset();
  fetchApple.mockReset();
  sendFlag.mockReset();
});

afterEach(() => {
  vi.useRealTimers();
});

describe('sign-out while loading', () => {
  it("drops an answer that arrives after reset, so the next listener never sees the previous one's like", async () => {
    const before = deferred<ReturnType<typeof velkoDetail>>();
    fetchVelko.mockReturnValueOnce(before.promise);
    const running = cache().loadVelko('t1');
    const signal = fetchVelko.mock.calls[0]![1];
    cache().reset();
    expect(signal?.aborted).toBe(true);
    before.resolve(
      readVelkoTrackDetail({ track: { id: 't1', name: 'One', like_count: 1 }, viewer: { isLiked: true } }),
    );
    await running;
    expect(cache().byKey).toEqual({});
    expect(cache().loadingKeys).toEqual({});

    fetchVelko.mockResolvedValueOnce(velkoDetail('One'));
    await cache().loadVelko('t1');
    expect(cache().byKey['velko:t1']!.detail.viewer.isLiked).toBe(false);
  });

  it('a like that fails after reset does not touch what the next listener loaded', async () => {
    fetchVelko.mockResolvedValueOnce(velkoDetail('One'));
    await cache().loadVelko('t1');
    const sent = deferred<void>();
    sendFlag.mockReturnValue(sent.promise);
    const pressed = cache().toggleLike('velko', 't1');
    cache().reset();
    fetchVelko.mockResolvedValueOnce(velkoDetail('One', { like_count: 7 }));
    await cache().loadVelko('t1');
    sent.reject(new Error('offline'));
    await pressed;
    expect(cache().byKey['velko:t1']!.detail.track.like_count).toBe(7);
  });
});

describe('loading', () => {
  it('marks a first load as loading, then stores the entry with its time', async () => {
    const reply = deferred<ReturnType<typeof velkoDetail>>();
    fetchVelko.mockReturnValue(reply.promise);
    const running = cache().loadVelko('t1');
    expect(cache().loadingKeys['velko:t1']).toBe(true);
    expect(cache().refreshingKeys['velko:t1']).toBeUndefined();
    reply.resolve(velkoDetail('One'));
    await running;
    expect(cache().loadingKeys).toEqual({});
    expect(cache().byKey['velko:t1']).toMatchObject({ kind: 'velko', key: 'velko:t1', loadedAt: Date.now() });
  });

  it('sends one request within the freshness window and reloads in the background after it', async () => {
    fetchVelko.mockResolvedValue(velkoDetail('One'));
    await cache().loadVelko('t1');
    vi.advanceTimersByTime(FRESH_FOR_MS - 1);
    await cache().loadVelko('t1');
    expect(fetchVelko).toHaveBeenCalledTimes(1);

    vi.advanceTimersByTime(1);
    const reply = deferred<ReturnType<typeof velkoDetail>>();
    fetchVelko.mockReturnValue(reply.promise);
    const running = cache().loadVelko('t1');
    expect(cache().refreshingKeys['velko:t1']).toBe(true);
    expect(cache().loadingKeys['velko:t1']).toBeUndefined();
    expect(cache().byKey['velko:t1']?.detail.track.name).toBe('One');
    reply.resolve(velkoDetail('Two'));
    await running;
    expect(fetchVelko).toHaveBeenCalledTimes(2);
    expect(cache().byKey['velko:t1']?.detail.track.name).toBe('Two');
  });

  it('keeps the same detail object when the reply is identical, renewing only the time', async () => {
    fetchVelko.mockResolvedValue(velkoDetail('One'));
    await cache().loadVelko('t1');
    const first = cache().byKey['velko:t1']!.detail;
    vi.advanceTimersByTime(5_000);
    fetchVelko.mockResolvedValue(velkoDetail('One'));
    await cache().loadVelko('t1', true);
    expect(cache().byKey['velko:t1']!.detail).toBe(first);
    expect(cache().byKey['velko:t1']!.loadedAt).toBe(Date.now());
  });

  it('ignores a load while one of the same key runs, even when forced', async () => {
    const reply = deferred<ReturnType<typeof velkoDetail>>();
    fetchVelko.mockReturnValue(reply.promise);
    const running = cache().loadVelko('t1');
    await cache().loadVelko('t1', true);
    reply.resolve(velkoDetail('One'));
    await running;
    expect(fetchVelko).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['the service message', new ApiError('Track gone', 404), 'Track gone'],
    ['the fallback', 'no message', 'Couldnt load track'],
  ])('stores %s on failure and keeps an existing entry', async (_, failure, text) => {
    fetchApple.mockRejectedValueOnce(failure);
    await cache().loadApple('a1');
    expect(cache().errorsByKey['apple:a1']).toBe(text);
    expect(cache().loadingKeys).toEqual({});

    fetchApple.mockResolvedValueOnce(readAppleTrackDetail({ track: { id: 'c1', name: 'Kept' } }));
    await cache().loadApple('a1', true);
    expect(cache().errorsByKey['apple:a1']).toBeUndefined();
    fetchApple.mockRejectedValueOnce(failure);
    await cache().loadApple('a1', true);
    expect(cache().byKey['apple:a1']?.detail.track.name).toBe('Kept');
    expect(cache().errorsByKey['apple:a1']).toBe(text);
    expect(cache().refreshingKeys).toEqual({});
  });

  it('keys by kind and route id', () => {
    expect(trackKey('velko', '12')).toBe('velko:12');
    expect(trackKey('apple', '12')).toBe('apple:12');
  });
});

describe('like and save', () => {
  async function seed(extra: Record<string, unknown> = {}, viewer: Record<string, unknown> = {}) {
    fetchVelko.mockResolvedValue(
      readVelkoTrackDetail({ track: { id: 't1', like_count: 0, save_count: 2, ...extra }, viewer }),
    );
    await cache().loadVelko('t1');
  }

  it('flips the flag and moves the count at once, then sends the new state', async () => {
    await seed();
    const sent = deferred<void>();
    sendFlag.mockReturnValue(sent.promise);
    const running = cache().toggleLike('velko', 't1');
    const detail = cache().byKey['velko:t1']!.detail;
    expect(detail.viewer.isLiked).toBe(true);
    expect(detail.track.like_count).toBe(1);
    expect(sendFlag).toHaveBeenCalledWith('velko', 't1', 'like', true);
    sent.resolve();
    await running;
    expect(cache().byKey['velko:t1']!.detail.viewer.isLiked).toBe(true);
  });

  it('rolls back silently on failure without going below 0', async () => {
    await seed();
    sendFlag.mockRejectedValue(new Error('offline'));
    await cache().toggleLike('velko', 't1');
    const detail = cache().byKey['velko:t1']!.detail;
    expect(detail.viewer.isLiked).toBe(false);
    expect(detail.track.like_count).toBe(0);
    expect(cache().errorsByKey).toEqual({});
  });

  it('unsaving with a count of 0 stays at 0 and a failed unsave restores one', async () => {
    await seed({ save_count: 0 }, { isSaved: true });
    sendFlag.mockRejectedValue(new Error('offline'));
    const running = cache().toggleSave('velko', 't1');
    expect(cache().byKey['velko:t1']!.detail.track.save_count).toBe(0);
    expect(sendFlag).toHaveBeenCalledWith('velko', 't1', 'save', false);
    await running;
    expect(cache().byKey['velko:t1']!.detail.viewer.isSaved).toBe(true);
    expect(cache().byKey['velko:t1']!.detail.track.save_count).toBe(1);
  });

  it('addresses Apple Music tracks by the catalogue id of the song', async () => {
    fetchApple.mockResolvedValue(readAppleTrackDetail({ track: { id: 'cat-9', source_id: '555' } }));
    await cache().loadApple('555');
    sendFlag.mockResolvedValue();
    await cache().toggleSave('apple', '555');
    expect(sendFlag).toHaveBeenCalledWith('apple', 'cat-9', 'save', true);
  });

  it('two quick presses compose: the second unlikes what the first liked', async () => {
    await seed();
    const first = deferred<void>();
    const second = deferred<void>();
    sendFlag.mockReturnValueOnce(first.promise).mockReturnValueOnce(second.promise);
    const pressing = [cache().toggleLike('velko', 't1'), cache().toggleLike('velko', 't1')];
    expect(sendFlag.mock.calls.map((call) => call[3])).toEqual([true, false]);
    first.resolve();
    second.reject(new Error('offline'));
    await Promise.all(pressing);
    expect(cache().byKey['velko:t1']!.detail.viewer.isLiked).toBe(true);
    expect(cache().byKey['velko:t1']!.detail.track.like_count).toBe(1);
  });

  it('does nothing without an entry', async () => {
    await cache().toggleLike('velko', 'missing');
    expect(sendFlag).not.toHaveBeenCalled();
    expect(cache().byKey).toEqual({});
  });
});
