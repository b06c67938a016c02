import { describe, expect, it } from 'vitest';
import { scaledSize } from './scaledSize';

describe('scaledSize', () => {
  it.each([
    [4000, 2000, 1200, 1200, 600],
    [500, 300, 1200, 500, 300], // never enlarged
    [5000, 1, 1024, 1024, 1], // never 0
    [1, 5000, 1024, 1, 1024],
    [2048, 2048, 1024, 1024, 1024],
    [3000, 2001, 1024, 1024, 683], // rounded, not cut
    [1024, 768, 1024, 1024, 768],
  ])('%dx%d within %d -> %dx%d', (width, height, edge, newWidth, newHeight) => {
    expect(scaledSize(width, height, edge)).toEqual({ width: newWidth, height: newHeight });
  });
});
