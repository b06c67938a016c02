import { describe, expect, it } from 'vitest';
import {
  artistLabel,
  formatRemaining,
  formatTime,
  pointerFraction,
  queueCountLabel,
  showsPreviewBadge,
  volumeSymbol,
} from './playerDisplay';

describe('formatTime', () => {
  it.each([
    [0, '0:00'],
    [7.9, '0:07'],
    [187, '3:07'],
    [3725, '62:05'],
    [-1, '0:00'],
    [Number.NaN, '0:00'],
    [Number.POSITIVE_INFINITY, '0:00'],
    [undefined, '0:00'],
    [null, '0:00'],
  ])('%s s reads %s', (seconds, text) => {
    expect(formatTime(seconds)).toBe(text);
  });
});

describe('formatRemaining', () => {
  it.each([
    { elapsed: 68, duration: 180, text: '-1:52' },
    { elapsed: 200, duration: 180, text: '-0:00' },
    { elapsed: 12, duration: 0, text: '-0:00' },
    { elapsed: Number.NaN, duration: 65, text: '-1:05' },
  ])('$elapsed of $duration reads $text', ({ elapsed, duration, text }) => {
    expect(formatRemaining(elapsed, duration)).toBe(text);
  });
});

describe('track labels', () => {
  it.each([
    ['', 'Unknown artist'],
    ['   ', 'Unknown artist'],
    ['Mira', 'Mira'],
  ])('artist %j reads %j', (artistName, label) => {
    expect(artistLabel({ artistName })).toBe(label);
  });

  it.each([
    ['apple_music', true],
    ['velko', false],
    ['spotify', false],
  ])('source %s shows the badge: %s', (source, shown) => {
    expect(showsPreviewBadge({ source })).toBe(shown);
  });
});

describe('volumeSymbol', () => {
  it.each([
    [0, 'muted'],
    [0.01, 'low'],
    [0.39, 'low'],
    [0.4, 'full'],
    [1, 'full'],
  ])('%s shows %s', (volume, symbol) => {
    expect(volumeSymbol(volume)).toBe(symbol);
  });
});

describe('queueCountLabel', () => {
  it.each([
    { n: 0, label: null, text: '0 songs' },
    { n: 1, label: null, text: '1 song' },
    { n: 2, label: 'Night Drive', text: '2 songs · Night Drive' },
  ])('$n with label $label reads $text', ({ n, label, text }) => {
    expect(queueCountLabel(n, label)).toBe(text);
  });
});

describe('pointerFraction', () => {
  it.each([
    { x: 150, left: 100, width: 200, f: 0.25 },
    { x: 50, left: 100, width: 200, f: 0 },
    { x: 400, left: 100, width: 200, f: 1 },
    { x: 150, left: 100, width: 0, f: 0 },
  ])('x=$x on [$left, +$width] is $f', ({ x, left, width, f }) => {
    expect(pointerFraction(x, left, width)).toBe(f);
  });
});
