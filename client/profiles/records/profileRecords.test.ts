import { describe, expect, it } from 'vitest';
import { badgeColours, NEUTRAL_BADGE_COLOURS, shownBadges } from './badgeColours';
import { readProfileReply, shownName } from './profileReply';
import { isProfileTypeLocked } from './profileTypeLock';
import { FOLLOW_LABELS, followState, isLocked, readViewerRelation } from './viewerRelation';

const relation = (patch: Record<string, unknown> = {}) =>
  readViewerRelation({
    isFollowing: false,
    outgoingFollowRequest: false,
    isBlocked: false,
    isSelf: false,
    ...patch,
  });

describe('follow state and lock', () => {
  it.each([
    ['no relation', null, false, 'Follow', false],
    ['stranger, open', relation(), false, 'Follow', false],
    ['stranger, private', relation(), true, 'Follow', true],
    ['pending request stays locked', relation({ outgoingFollowRequest: true }), true, 'Requested', true],
    ['following a private account', relation({ isFollowing: true }), true, 'Following', false],
    [
      'following wins over a stale request',
      relation({ isFollowing: true, outgoingFollowRequest: true }),
      true,
      'Following',
      false,
    ],
    ['own private profile', relation({ isSelf: true }), true, 'Follow', false],
    ['private, relation missing', null, true, 'Follow', true],
  ])('%s', (_name, viewer, isPrivate, label, locked) => {
    expect(FOLLOW_LABELS[followState(viewer)]).toBe(label);
    expect(isLocked(isPrivate, viewer)).toBe(locked);
  });

  it('reads only true flags as set', () => {
    expect(readViewerRelation({ isFollowing: 'true', isBlocked: 1, isSelf: true })).toEqual({
      isFollowing: false,
      outgoingFollowRequest: false,
      isBlocked: false,
      isSelf: true,
    });
    expect(readViewerRelation('viewer')).toBeNull();
  });
});

describe('badge colours', () => {
  it.each([
    ['#1DB954', { color: '#1DB954', background: '#1DB9542e' }],
    ['  1db954  ', { color: '#1db954', background: '#1db9542e' }],
    ['#e85d5dff', { color: '#e85d5d', background: '#e85d5d2e' }],
    ['abc', NEUTRAL_BADGE_COLOURS],
    ['##1DB954', NEUTRAL_BADGE_COLOURS],
    ['#1DB95', NEUTRAL_BADGE_COLOURS],
    ['#1DB9541', NEUTRAL_BADGE_COLOURS],
    ['#GGGGGG', NEUTRAL_BADGE_COLOURS],
    [null, NEUTRAL_BADGE_COLOURS],
  ])('%s', (value, expected) => {
    expect(badgeColours(value)).toEqual(expected);
  });

  it('orders by index and keeps badges with an id only', () => {
    const reply = readProfileReply({
      user: {
        id: 'u',
        badges: [
          { index: 2, badge: { id: 'b', text: 'Second', colorHex: '#000000' } },
          { index: 1, badge: { text: 'no id' } },
          { index: 0, badge: { id: 'a', text: 'First', color_hex: 'abc' } },
        ],
      },
    });
    expect(shownBadges(reply?.user.badges ?? []).map((badge) => [badge.id, badge.colours.color])).toEqual([
      ['a', NEUTRAL_BADGE_COLOURS.color],
      ['b', '#000000'],
    ]);
  });
});

describe('profile type lock', () => {
  const now = Date.parse('2026-12-16T12:00:00.000Z');
  const hoursAgo = (hours: number) => new Date(now - hours * 3_600_000).toISOString();
  it.each([
    ['changed 13 days 23 hours ago', hoursAgo(13 * 24 + 23), true],
    ['changed 335 hours 59 minutes ago', new Date(now - (336 * 60 - 1) * 60_000).toISOString(), true],
    ['changed exactly 14 days ago', hoursAgo(336), false],
    ['changed a month ago', hoursAgo(30 * 24), false],
    ['never changed', null, false],
    ['an unreadable time', 'last tuesday', false],
    ['an empty time', '', false],
  ])('%s', (_name, typeUpdatedAt, locked) => {
    expect(isProfileTypeLocked(typeUpdatedAt, now)).toBe(locked);
  });
});

describe('profile reply', () => {
  it('reads counts that are no numbers as zero and a missing viewer as none', () => {
    const reply = readProfileReply({ user: { id: 'u', username: 'x', followers_count: '12' } });
    expect(reply?.user.followers_count).toBe(0);
    expect(reply?.viewer).toBeNull();
  });

  it('refuses a reply without a user id', () => {
    expect(readProfileReply({ user: { username: 'x' }, viewer: {} })).toBeNull();
    expect(readProfileReply(null)).toBeNull();
  });

  it.each([
    [{ display_name: '  Ana ', username: 'ana' }, 'Ana'],
    [{ display_name: '   ', username: 'ana' }, 'ana'],
    [{ display_name: '', username: '' }, 'route-name'],
  ])('shows %o as %s', (profile, expected) => {
    expect(shownName(profile, 'route-name')).toBe(expected);
  });
});
