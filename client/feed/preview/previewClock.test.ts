import { describe, expect, it } from 'vitest';
import { previewLimit, previewProgress } from './previewClock';

describe('preview clock', () => {
  it.each([
    ['a 90 s song fills over 30 s', 15, 90, 0.5],
    ['and is full at 30 s', 30, 90, 1],
    ['a 20 s clip fills over 20 s', 10, 20, 0.5],
    ['unknown duration counts 30 s', 6, Number.NaN, 0.2],
    ['zero duration counts 30 s', 6, 0, 0.2],
    ['past the limit stays full', 45, 90, 1],
    ['before 0 is 0', -1, 90, 0],
  ])('%s', (_, time, duration, progress) => expect(previewProgress(time, duration)).toBeCloseTo(progress));

  it.each([
    [90, 30],
    [20, 20],
    [Infinity, 30],
    [-5, 30],
  ])('limit of %s s is %s s', (duration, limit) => expect(previewLimit(duration)).toBe(limit));
});
