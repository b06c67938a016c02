import { describe, expect, it } from 'vitest';
import {
  authorInitial,
  authorName,
  commentBody,
  formatCommentAge,
  orderComments,
  orderPostComments,
  replyLabel,
  toggledLike,
} from './commentDisplay';
import { testComment } from './commentTestKit';

const NOW = Date.parse('2026-12-16T12:00:00.000Z');
const minutesAgo = (m: number) => new Date(NOW - m * 60_000).toISOString();

describe('comment age', () => {
  it.each([
    [0.5, 'just now'],
    [1, '1m'],
    [59, '59m'],
    [60, '1h'],
    [23 * 60 + 59, '23h'],
    [24 * 60, '1d'],
    [29 * 24 * 60, '29d'],
  ])('%s minutes old reads %s', (minutes, label) => {
    expect(formatCommentAge(minutesAgo(minutes), NOW)).toBe(label);
  });

  it('from 30 days on reads the local date', () => {
    const created = minutesAgo(30 * 24 * 60);
    expect(formatCommentAge(created, NOW)).toBe(new Date(created).toLocaleDateString());
    expect(formatCommentAge(created, NOW)).not.toMatch(/^\d+d$/);
  });

  it('an unreadable time reads as nothing', () => {
    expect(formatCommentAge('yesterday', NOW)).toBe('');
  });
});

describe('comment order', () => {
  const lastMonthPinned = testComment({
    id: 'old-pinned',
    is_pinned: true,
    created_at: minutesAgo(40 * 24 * 60),
  });
  const minuteAgo = testComment({ id: 'fresh', created_at: minutesAgo(1) });
  const hourAgo = testComment({ id: 'hour', created_at: minutesAgo(60) });
  const newerPinned = testComment({ id: 'new-pinned', is_pinned: true, created_at: minutesAgo(5) });

  it.each([
    ['thread view', orderComments],
    ['post panel', orderPostComments],
  ])('%s: pinned first, then newest first', (_, order) => {
    const given = [hourAgo, lastMonthPinned, minuteAgo, newerPinned];
    expect(order(given).map((c) => c.id)).toEqual(['new-pinned', 'old-pinned', 'fresh', 'hour']);
    expect(given.map((c) => c.id)).toEqual(['hour', 'old-pinned', 'fresh', 'new-pinned']);
  });
});

describe('comment texts', () => {
  it.each([
    [{ display_name: 'Ada L', username: 'ada' }, 'Ada L', 'A'],
    [{ display_name: null, username: 'ada' }, 'ada', 'A'],
    [{ display_name: null, username: null }, 'User', '?'],
  ])('author %o reads %s with initial %s', (names, name, initial) => {
    const owner = { id: 'u', avatar_url: null, ...names };
    expect(authorName(owner)).toBe(name);
    expect(authorInitial(owner)).toBe(initial);
  });

  it('a comment without an owner reads as "User"', () => {
    expect(authorName(null)).toBe('User');
    expect(authorInitial(null)).toBe('?');
  });

  it.each([
    ['  hello  ', 'text', 'hello'],
    ['   ', 'gif', 'GIF'],
    ['\u200B\u00A0', 'text', 'Comment'],
    ['\u200Bhello\u3000', 'text', 'hello'],
    ['', 'track', 'Shared a track'],
    ['', 'text', 'Comment'],
  ] as const)('text %j of a %s comment reads %s', (text, kind, shown) => {
    expect(commentBody(testComment({ id: 'c', text, kind }))).toBe(shown);
  });

  it.each([
    [null, 'Reply'],
    [0, 'Reply'],
    [1, '1 reply'],
    [2, '2 replies'],
  ])('reply count %s reads %s', (count, label) => {
    expect(replyLabel(count)).toBe(label);
  });
});

describe('like toggle', () => {
  it('moves the count with the mark and keeps whether the viewer wrote it', () => {
    const mine = testComment({ id: 'c', like_count: 3, viewer: { is_liked: false, is_owner: true } });
    expect(toggledLike(mine)).toEqual({ like_count: 4, viewer: { is_liked: true, is_owner: true } });
  });

  it('a liked comment counted 0 shows 0 after unliking, not -1', () => {
    const odd = testComment({ id: 'c', like_count: 0, viewer: { is_liked: true, is_owner: false } });
    expect(toggledLike(odd).like_count).toBe(0);
  });
});
