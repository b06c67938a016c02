import { describe, expect, it } from 'vitest';
import { keepIfSame, sameValue } from './sameValue';

const cyclic: Record<string, unknown> = {};
cyclic.self = cyclic;

describe('equality before replacement', () => {
  it.each([
    ['same object', cyclic, cyclic, true],
    ['equal JSON', { a: [1, { b: 2 }] }, { a: [1, { b: 2 }] }, true],
    ['different member', { a: 1 }, { a: 2 }, false],
    ['different member order counts as different', { a: 1, b: 2 }, { b: 2, a: 1 }, false],
    ['a value that cannot become text', cyclic, { self: {} }, false],
    ['two different unwritable values', cyclic, { ...cyclic }, false],
    ['null and undefined', null, undefined, false],
  ])('%s', (_n, a, b, expected) => {
    expect(sameValue(a, b)).toBe(expected);
  });

  it('keeps the held object when equal and takes the fresh one otherwise', () => {
    const held = { a: [1] };
    expect(keepIfSame(held, { a: [1] })).toBe(held);
    const fresh = { a: [2] };
    expect(keepIfSame(held, fresh)).toBe(fresh);
  });
});
