import { describe, expect, it } from 'vitest';
import { feedWindow } from './feedWindow';

describe('the posts drawn in the feed', () => {
  it.each([
    ['an empty feed', 0, 0, null, { start: 0, end: 0 }],
    ['the first post active', 16, 0, null, { start: 0, end: 3 }],
    ['a post in the middle', 16, 7, null, { start: 5, end: 10 }],
    ['the last post active', 16, 15, null, { start: 13, end: 16 }],
    ['a feed shorter than the window', 2, 1, null, { start: 0, end: 2 }],
    ['an arrow heading three posts down', 16, 4, 7, { start: 2, end: 10 }],
    ['an arrow heading two posts up', 16, 4, 2, { start: 0, end: 7 }],
    ['an active index past the end (a post removed)', 4, 9, null, { start: 1, end: 4 }],
    ['a target past the end', 4, 3, 6, { start: 1, end: 4 }],
  ])('%s', (_, count, active, target, expected) => {
    expect(feedWindow(count, active, target)).toEqual(expected);
  });
});
