import { describe, expect, it } from 'vitest';
import { placeMenu } from './placeMenu';

describe('context menu placement', () => {
  const viewport = { viewportWidth: 1000, viewportHeight: 800 };
  const menu = { menuWidth: 200, menuHeight: 150 };

  it.each([
    ['room everywhere', 100, 100, 100, 100],
    ['20 px from the bottom-right corner', 980, 780, 792, 642],
    ['near the right edge only', 900, 100, 792, 100],
    ['near the bottom edge only', 100, 700, 100, 642],
    ['exactly at the limit', 792, 642, 792, 642],
    ['left of the window', -30, 100, 8, 100],
    ['above the window', 100, -5, 100, 8],
  ])('%s', (_name, x, y, left, top) => {
    expect(placeMenu({ x, y, ...menu, ...viewport })).toEqual({ left, top });
  });

  it('keeps the left and top gap when the menu is larger than the window', () => {
    expect(placeMenu({ x: 50, y: 50, menuWidth: 1200, menuHeight: 900, ...viewport })).toEqual({
      left: 8,
      top: 8,
    });
  });
});
