import { describe, expect, it } from 'vitest';
import { clockTime, needsSeparator, relativeTime, separatorTime } from './messageTimes';

const NOW = Date.parse('2026-12-16T12:00:00Z');
const ago = (ms: number) => new Date(NOW - ms).toISOString();
const S = 1000;
const M = 60 * S;
const H = 60 * M;
const D = 24 * H;

describe('relative time', () => {
  it.each([
    [0, 'just now'],
    [44 * S, 'just now'],
    [45 * S, '1m'],
    [119 * S, '1m'],
    [120 * S, '2m'],
    [59 * M, '59m'],
    [23 * H, '23h'],
    [6 * D, '6d'],
    [7 * D, '1w'],
    [21 * D, '3w'],
  ])('%i ms ago reads %s', (ms, expected) => {
    expect(relativeTime(ago(ms), NOW)).toBe(expected);
  });

  it('28 days ago reads as a date', () => {
    const text = relativeTime(ago(28 * D), NOW);
    expect(text).toBe(
      new Date(NOW - 28 * D).toLocaleDateString(undefined, {
        month: '2-digit',
        day: '2-digit',
        year: '2-digit',
      }),
    );
    expect(text).toMatch(/\d/);
    expect(text).not.toMatch(/[mhdw]$/);
  });

  it('a time in the future reads as just now', () => {
    expect(relativeTime(new Date(NOW + H).toISOString(), NOW)).toBe('just now');
  });

  it.each([null, undefined, '', 'yesterday'])('%s formats as empty text', (value) => {
    expect(relativeTime(value, NOW)).toBe('');
    expect(clockTime(value)).toBe('');
    expect(separatorTime(value)).toBe('');
  });
});

describe('clock and separator time', () => {
  it('shows two-digit minutes', () => {
    const at = new Date(2026, 11, 16, 9, 5).toISOString();
    expect(clockTime(at)).toMatch(/9.05/);
    expect(separatorTime(at)).toMatch(/9.05/);
  });
});

describe('time separator', () => {
  it.each([
    [31 * M, true],
    [30 * M, false],
    [30 * M + 1, true],
    [-H, false],
  ])('a gap of %i ms gives %s', (gap, expected) => {
    const previous = ago(2 * H);
    const current = new Date(Date.parse(previous) + gap).toISOString();
    expect(needsSeparator(previous, current)).toBe(expected);
  });

  it('needs both times to parse', () => {
    expect(needsSeparator(null, ago(0))).toBe(false);
    expect(needsSeparator(ago(5 * H), 'soon')).toBe(false);
  });
});
