import { describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../api/ApiError';
import { readOwnProfile, type OwnProfile } from '../records/ownProfile';
import { deferred } from '../../shared/testing/deferred';
import { memoryStorage } from '../testing/memoryStorage';
import { createProfileCache, PROFILE_CACHE_KEY, type ProfileCacheDeps } from './profileCache';

const START = 50_000_000;

function profile(patch: Record<string, unknown> = {}): OwnProfile {
  const read = readOwnProfile({ id: 'u1', username: 'demo', display_name: 'Demo', ...patch });
  if (!read) throw new Error('test profile unreadable');
  return read;
}

function harness(stored?: unknown) {
  let clock = START;
  const storage = memoryStorage(stored === undefined ? {} : { [PROFILE_CACHE_KEY]: JSON.stringify(stored) });
  const deps = { fetchMe: vi.fn<ProfileCacheDeps['fetchMe']>(), now: () => clock, storage: () => storage };
  const store = createProfileCache(deps);
  return { store, deps, storage, advance: (ms: number) => (clock += ms) };
}

describe('own profile', () => {
  it.each([
    ['nothing held', undefined, false, 1],
    [
      'held and younger than 180000 ms',
      { state: { me: profile(), meLoadedAt: START - 179_999 }, version: 0 },
      false,
      0,
    ],
    [
      'held and 180000 ms old',
      { state: { me: profile(), meLoadedAt: START - 180_000 }, version: 0 },
      false,
      1,
    ],
    ['held without a load time', { state: { me: profile() }, version: 0 }, false, 1],
    ['held, young, forced', { state: { me: profile(), meLoadedAt: START }, version: 0 }, true, 1],
    ['stored under another version', { state: { me: profile(), meLoadedAt: START }, version: 3 }, false, 1],
  ])('%s -> %i requests', async (_n, stored, force, calls) => {
    const h = harness(stored);
    h.deps.fetchMe.mockResolvedValue(profile());
    await h.store.getState().loadMe(force);
    expect(h.deps.fetchMe).toHaveBeenCalledTimes(calls);
  });

  it('first load and reload use their own flags; a load meanwhile is dropped', async () => {
    const h = harness();
    const first = deferred<OwnProfile>();
    h.deps.fetchMe.mockReturnValueOnce(first.promise);
    const loading = h.store.getState().loadMe();
    expect(h.store.getState()).toMatchObject({ isInitialLoading: true, isRefreshing: false });
    await h.store.getState().loadMe(true);
    expect(h.deps.fetchMe).toHaveBeenCalledTimes(1);
    first.resolve(profile());
    await loading;
    expect(h.store.getState()).toMatchObject({ isInitialLoading: false, meLoadedAt: START });

    const second = deferred<OwnProfile>();
    h.deps.fetchMe.mockReturnValueOnce(second.promise);
    const reloading = h.store.getState().loadMe(true);
    expect(h.store.getState()).toMatchObject({ isInitialLoading: false, isRefreshing: true });
    second.resolve(profile());
    await reloading;
    expect(h.store.getState().isRefreshing).toBe(false);
  });

  it('an equal reply keeps the held record; a changed one replaces it', async () => {
    const h = harness();
    h.deps.fetchMe.mockResolvedValueOnce(profile());
    await h.store.getState().loadMe();
    const held = h.store.getState().me;
    h.advance(10);
    h.deps.fetchMe.mockResolvedValueOnce(profile());
    await h.store.getState().loadMe(true);
    expect(h.store.getState().me).toBe(held);
    expect(h.store.getState().meLoadedAt).toBe(START + 10);
    h.deps.fetchMe.mockResolvedValueOnce(profile({ bio: 'new' }));
    await h.store.getState().loadMe(true);
    expect(h.store.getState().me?.bio).toBe('new');
  });

  it.each([
    [
      'unverified email',
      new ApiError('Forbidden', 403, 'EMAIL_NOT_VERIFIED'),
      'Verify your email in the Velko app first, then come back.',
    ],
    ['other service refusal', new ApiError('Try later', 503, 'BUSY'), 'Try later'],
    ['network failure', new TypeError('Failed to fetch'), 'Couldnt load your profile'],
  ])('%s stores its sentence and keeps the record shown', async (_n, failure, message) => {
    const h = harness({ state: { me: profile(), meLoadedAt: 1 }, version: 0 });
    h.deps.fetchMe.mockRejectedValue(failure);
    await h.store.getState().loadMe();
    expect(h.store.getState()).toMatchObject({ error: message, isRefreshing: false, meLoadedAt: 1 });
    expect(h.store.getState().me?.id).toBe('u1');
  });

  it('stores only the record and its time, and reset overwrites them and drops a running answer', async () => {
    const h = harness();
    h.deps.fetchMe.mockResolvedValueOnce(profile());
    await h.store.getState().loadMe();
    h.deps.fetchMe.mockRejectedValueOnce(new Error('x'));
    await h.store.getState().loadMe(true);
    const stored = JSON.parse(h.storage.getItem(PROFILE_CACHE_KEY) ?? 'null');
    expect(stored).toEqual({ version: 0, state: { me: profile(), meLoadedAt: START } });

    const pending = deferred<OwnProfile>();
    h.deps.fetchMe.mockReturnValueOnce(pending.promise);
    const loading = h.store.getState().loadMe(true);
    h.store.getState().reset();
    expect(JSON.parse(h.storage.getItem(PROFILE_CACHE_KEY) ?? 'null')).toEqual({
      version: 0,
      state: { me: null, meLoadedAt: null },
    });
    pending.resolve(profile({ id: 'previous' }));
    await loading;
    expect(h.store.getState()).toMatchObject({
      me: null,
      meLoadedAt: null,
      isRefreshing: false,
      error: null,
    });
  });

  it('an unreadable stored record is ignored', () => {
    const h = harness({ state: { me: { username: 'no id' }, meLoadedAt: 5 }, version: 0 });
    expect(h.store.getState().me).toBeNull();
    expect(h.store.getState().meLoadedAt).toBe(5);
  });
});
