import { beforeEach, describe, expect, it, vi } from 'vitest';
import { PREFERENCES_KEY, SHELL_LAYOUT_KEY, defaultPreferences, type StoredPreferences } from './preferences';

async function freshStore(stored?: string) {
  if (stored !== undefined) window.localStorage.setItem(PREFERENCES_KEY, stored);
  vi.resetModules();
  return (await import('./preferencesStore')).usePreferences;
}

function storedEntry(): { state: Record<string, unknown>; version: unknown } {
  return JSON.parse(window.localStorage.getItem(PREFERENCES_KEY) ?? 'null');
}

const stored = (state: Partial<StoredPreferences> | Record<string, unknown>, version: unknown = 0) =>
  JSON.stringify({ state, version });

beforeEach(() => window.localStorage.clear());

describe('preferences loading', () => {
  it.each<[string, string | undefined, Partial<StoredPreferences>]>([
    ['empty storage', undefined, {}],
    ['text that is not JSON', '{nope', {}],
    ['a JSON value that is not an object', '42', {}],
    ['another version', stored({ repeat: 'one', shuffle: true }, 1), {}],
    ['only repeat stored', stored({ repeat: 'one' }), { repeat: 'one' }],
    [
      'an entry written before the crossfade existed',
      stored({
        defaultVolume: 0.4,
        shuffle: true,
        repeat: 'all',
        preloadTracks: false,
        showClock: false,
        hourCycle: '24',
        layoutLocked: true,
      }),
      {
        defaultVolume: 0.4,
        shuffle: true,
        repeat: 'all',
        preloadTracks: false,
        showClock: false,
        hourCycle: '24',
        layoutLocked: true,
        crossfadeSeconds: 0,
      },
    ],
    ['a stored crossfade', stored({ crossfadeSeconds: 6 }), { crossfadeSeconds: 6 }],
    ['a crossfade out of range', stored({ crossfadeSeconds: 13 }), {}],
    [
      'a full entry',
      stored({ ...defaultPreferences, defaultVolume: 0.4, hourCycle: '24', layoutLocked: true }),
      { defaultVolume: 0.4, hourCycle: '24', layoutLocked: true },
    ],
    [
      'values a field does not allow',
      stored({ defaultVolume: 'loud', repeat: 'sometimes', showClock: false }),
      { showClock: false },
    ],
    [
      'unknown members and a stored epoch',
      stored({ layoutEpoch: 9, theme: 'light', shuffle: true }),
      { shuffle: true },
    ],
  ])('%s', async (_, entry, overrides) => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const store = await freshStore(entry);
    const { layoutEpoch, ...state } = store.getState();
    expect(layoutEpoch).toBe(0);
    expect(state).toMatchObject({ ...defaultPreferences, ...overrides });
  });

  it('a first start shows volume 85 %, shuffle and repeat off, preload and clock on, 12-hour, unlocked', async () => {
    const state = (await freshStore()).getState();
    expect([
      state.defaultVolume,
      state.shuffle,
      state.repeat,
      state.preloadTracks,
      state.showClock,
      state.hourCycle,
      state.layoutLocked,
    ]).toEqual([0.85, false, 'off', true, true, '12', false]);
  });
});

describe('preferences saving', () => {
  it.each<
    [
      string,
      (s: ReturnType<Awaited<ReturnType<typeof freshStore>>['getState']>) => void,
      Partial<StoredPreferences>,
    ]
  >([
    ['setDefaultVolume', (s) => s.setDefaultVolume(0.3), { defaultVolume: 0.3 }],
    ['setShuffle', (s) => s.setShuffle(true), { shuffle: true }],
    ['setRepeat', (s) => s.setRepeat('all'), { repeat: 'all' }],
    ['setPreloadTracks', (s) => s.setPreloadTracks(false), { preloadTracks: false }],
    ['setShowClock', (s) => s.setShowClock(false), { showClock: false }],
    ['setHourCycle', (s) => s.setHourCycle('24'), { hourCycle: '24' }],
    ['setLayoutLocked', (s) => s.setLayoutLocked(true), { layoutLocked: true }],
    ['setCrossfadeSeconds', (s) => s.setCrossfadeSeconds(12), { crossfadeSeconds: 12 }],
  ])('%s writes the stored fields with version 0', async (_, change, expected) => {
    const store = await freshStore(stored({ repeat: 'one' }, 1));
    change(store.getState());
    expect(storedEntry()).toEqual({ state: { ...defaultPreferences, ...expected }, version: 0 });
  });

  it('resetLayout twice removes the stored layout and counts 2, without storing the count', async () => {
    const store = await freshStore();
    window.localStorage.setItem(SHELL_LAYOUT_KEY, '{"state":{"nav":300},"version":0}');
    store.getState().resetLayout();
    window.localStorage.setItem(SHELL_LAYOUT_KEY, '{"state":{"nav":320},"version":0}');
    store.getState().resetLayout();
    expect(store.getState().layoutEpoch).toBe(2);
    expect(window.localStorage.getItem(SHELL_LAYOUT_KEY)).toBeNull();
    expect(window.localStorage.getItem(PREFERENCES_KEY) ?? '').not.toContain('layoutEpoch');
  });

  it('keeps working in memory with a warning per change when the storage throws', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const store = await freshStore();
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    store.getState().setShuffle(true);
    store.getState().setRepeat('one');
    expect(store.getState()).toMatchObject({ shuffle: true, repeat: 'one' });
    expect(warn).toHaveBeenCalledTimes(2);
  });

  it('notifies a single-field observer only when that field changes', async () => {
    const store = await freshStore();
    const seen: boolean[] = [];
    const unsubscribe = store.subscribe((state, previous) => {
      if (state.shuffle !== previous.shuffle) seen.push(state.shuffle);
    });
    store.getState().setRepeat('all');
    store.getState().setShuffle(true);
    unsubscribe();
    expect(seen).toEqual([true]);
  });
});
