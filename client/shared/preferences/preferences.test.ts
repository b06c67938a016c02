import { describe, expect, it } from 'vitest';
import { crossfadeOf } from './preferences';

describe('crossfadeOf', () => {
  it.each([
    [0, 0],
    [1, 1],
    [12, 12],
    [13, 0],
    [-1, 0],
    [2.5, 0],
    ['6', 0],
    [null, 0],
  ])('%j reads as %d', (value, expected) => {
    expect(crossfadeOf(value)).toBe(expected);
  });
});
