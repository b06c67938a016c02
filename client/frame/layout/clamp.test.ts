import { describe, expect, it } from 'vitest';
import {
  clampNavWidth,
  clampPlayerWidth,
  clampSideTopHeight,
  isCompactNav,
  navWidthFromPointer,
  playerWidthFromPointer,
} from './clamp';

describe('column width clamping', () => {
  it.each([
    [20, 72],
    [72, 72],
    [176, 176],
    [220, 220],
    [280, 280],
    [500, 280],
    [-40, 72],
    [Number.NaN, 220],
    [Number.POSITIVE_INFINITY, 220],
  ])('navigation width %s becomes %s', (input, expected) => {
    expect(clampNavWidth(input)).toBe(expected);
  });

  it.each([
    [0, 260],
    [259.5, 260],
    [320, 320],
    [540, 540],
    [1e9, 540],
    [Number.NaN, 320],
  ])('player rail width %s becomes %s', (input, expected) => {
    expect(clampPlayerWidth(input)).toBe(expected);
  });

  it.each([
    [176, true],
    [72, true],
    [176.5, false],
    [177, false],
    [280, false],
  ])('navigation width %s compact: %s', (width, compact) => {
    expect(isCompactNav(width)).toBe(compact);
  });
});

describe('widths from the pointer', () => {
  it.each([
    // clientX, window width, navigation, player rail
    [150, 1400, 150, 540],
    [10, 1400, 72, 540],
    [900, 1400, 280, 500],
    [1300, 1400, 280, 260],
    [1600, 1400, 280, 260], // pointer beyond a window that shrank during the drag
  ])('pointer at x=%s in a %s px window', (x, windowWidth, nav, player) => {
    expect(navWidthFromPointer(x)).toBe(nav);
    expect(playerWidthFromPointer(x, windowWidth)).toBe(player);
  });
});

describe('library divider height', () => {
  it.each([
    // pointer offset, content height, navigation height, expected
    [100, 260, 900, 260], // above the end of the links
    [400, 260, 900, 400],
    [850, 260, 900, 780], // leaves 120 px for the library panel
    [850, 260, 300, 260], // window too short: the content height wins
    [Number.NaN, 260, 900, 260],
  ])('offset %s with content %s in a %s px navigation', (offset, content, nav, expected) => {
    expect(clampSideTopHeight(offset, content, nav)).toBe(expected);
  });
});
