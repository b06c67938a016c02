import { describe, expect, it } from 'vitest';
import { BLANK, lostAndDoubled, ScreenWatch, stats } from './figures.mjs';

const quiet = { path: '/discover', loading: [], failures: [], offline: false, crashed: false };

describe('the screen watch', () => {
  it('times each loading text from its first to its last look, and finds the ones left too long', () => {
    const watch = new ScreenWatch();
    watch.look(0, { ...quiet, loading: ['Loading discover…'] });
    watch.look(1_000, { ...quiet, loading: ['Loading discover…', 'Loading playlists…'] });
    watch.look(19_000, { ...quiet, loading: ['Loading discover…'] });
    watch.look(20_000, quiet);
    watch.look(21_000, { ...quiet, path: '/home', loading: ['Loading your feed…'] });
    watch.look(40_000, { ...quiet, path: '/home', loading: ['Loading your feed…'], blank: true });
    watch.look(45_000, { ...quiet, path: '/home', blank: true });
    watch.finish();
    expect(watch.loadings).toEqual([
      { text: 'Loading playlists…', path: '/discover', ms: 18_000 },
      { text: 'Loading discover…', path: '/discover', ms: 20_000 },
      { text: 'Loading your feed…', path: '/home', ms: 24_000 },
      { text: BLANK, path: '/home', ms: 5_000 },
    ]);
    expect(watch.stuck(19_000).map((period) => period.text)).toEqual([
      'Loading discover…',
      'Loading your feed…',
    ]);
  });

  it('counts a failure sentence, the offline line and a crash once each time they come up', () => {
    const watch = new ScreenWatch();
    const looks = [
      { failures: ['Couldnt load feed'] },
      { failures: ['Couldnt load feed'], offline: true },
      { failures: [], offline: true, crashed: true },
      { failures: ['Couldnt load feed', 'Couldnt post comment'], crashed: true },
    ];
    looks.forEach((seen, at) => watch.look(at, { ...quiet, ...seen }));
    expect(Object.fromEntries(watch.failureCounts)).toEqual({
      'Couldnt load feed': 2,
      'Couldnt post comment': 1,
    });
    expect(watch.offlineShown).toBe(1);
    expect(watch.crashes).toBe(1);
  });
});

describe('figures', () => {
  it('tell the lost and the doubled among what was sent', () => {
    expect(lostAndDoubled(['a', 'b', 'c'], ['a', 'c', 'c', 'other'])).toEqual({
      lost: ['b'],
      doubled: ['c'],
    });
  });

  it('give the median and the largest value', () => {
    expect(stats([5, 1, 3, 100])).toEqual({ n: 4, median: 4, max: 100 });
    expect(stats([])).toBeNull();
  });
});
