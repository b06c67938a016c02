import { describe, expect, it } from 'vitest';
import {
  formatDuration,
  formatUpdatedDate,
  joinMeta,
  releaseYear,
  trackCountText,
  yearPrefix,
} from './format';

describe('releaseYear', () => {
  it.each([
    [null, ''],
    ['', ''],
    ['2019-05-03', '2019'],
    ['2021', '2021'],
    ['2020-12-31T12:00:00Z', '2020'],
    ['circa 1999', 'circ'],
    ['abc', 'abc'],
    ['19xx-??', '19xx'],
  ])('%s -> %s', (date, year) => {
    expect(releaseYear(date)).toBe(year);
  });
});

describe('formatDuration', () => {
  it.each([
    [undefined, ''],
    [null, ''],
    [0, ''],
    [-5000, ''],
    [Number.NaN, ''],
    [1000, '0:01'],
    [59_499, '0:59'],
    [59_500, '1:00'],
    [185_000, '3:05'],
    [3_600_000, '60:00'],
  ])('%s ms -> %s', (ms, text) => {
    expect(formatDuration(ms)).toBe(text);
  });
});

describe('small texts', () => {
  it('joins only non-empty parts', () => {
    expect(joinMeta(['2020', '', null, '3:05', undefined, false, 'Explicit'])).toBe('2020 · 3:05 · Explicit');
    expect(joinMeta([])).toBe('');
  });

  it.each([
    [12, 3, '12 tracks'],
    [0, 3, '3 tracks'],
    [null, 5, '5 tracks'],
    [undefined, 0, '0 tracks'],
  ])('track count %s with %s listed -> %s', (count, listed, text) => {
    expect(trackCountText(count, listed)).toBe(text);
  });

  it.each([
    ['2019-05-03', '2019'],
    ['99', '99'],
    [null, ''],
  ])('year prefix of %s is %s', (date, text) => {
    expect(yearPrefix(date)).toBe(text);
  });

  it('formats a parsable update date and says Unknown otherwise', () => {
    expect(formatUpdatedDate('2024-03-09T12:00:00Z')).toMatch(/2024/);
    expect(formatUpdatedDate('2024-03-09T12:00:00Z')).toMatch(/Mar/);
    expect(formatUpdatedDate('not a date')).toBe('Unknown');
    expect(formatUpdatedDate(null)).toBe('Unknown');
  });
});
