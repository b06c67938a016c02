import { describe, expect, it } from 'vitest';
import { withKeptIndex } from './keptIndex';

describe('withKeptIndex', () => {
  it.each([
    { name: 'nothing kept', indexes: [4, 5, 6], kept: null, count: 10, out: [4, 5, 6] },
    { name: 'kept before the range', indexes: [4, 5, 6], kept: 1, count: 10, out: [1, 4, 5, 6] },
    { name: 'kept after the range', indexes: [4, 5, 6], kept: 9, count: 10, out: [4, 5, 6, 9] },
    { name: 'kept inside the range is not doubled', indexes: [4, 5, 6], kept: 5, count: 10, out: [4, 5, 6] },
    { name: 'kept beyond a shrunk list is dropped', indexes: [0, 1], kept: 7, count: 2, out: [0, 1] },
    { name: 'a negative index is dropped', indexes: [0, 1], kept: -1, count: 5, out: [0, 1] },
    { name: 'a non-integer index is dropped', indexes: [0, 1], kept: 2.5, count: 5, out: [0, 1] },
    { name: 'an empty range keeps only the kept row', indexes: [], kept: 3, count: 5, out: [3] },
  ])('$name', ({ indexes, kept, count, out }) => {
    expect(withKeptIndex(indexes, kept, count)).toEqual(out);
  });
});
