import { describe, expect, it } from 'vitest';
import { formatClock } from './clockFormat';

describe('formatClock', () => {
  it.each([
    { time: '2026-12-16T13:05:00', cycle: '24', text: '13:05' },
    { time: '2026-12-16T23:59:00', cycle: '24', text: '23:59' },
    { time: '2026-12-16T00:07:00', cycle: '24', text: '00:07' },
    { time: '2026-12-16T13:05:00', cycle: '12', text: '1:05 PM' },
    { time: '2026-12-16T00:07:00', cycle: '12', text: '12:07 AM' },
  ] as const)('$time in the $cycle-hour cycle reads $text', ({ time, cycle, text }) => {
    expect(formatClock(new Date(time), cycle, 'en-US').replace(/\u202f/g, ' ')).toBe(text);
  });

  it('has no day period in the 24-hour cycle in other locales either', () => {
    expect(formatClock(new Date('2026-12-16T15:30:00'), '24', 'en-GB')).toBe('15:30');
    expect(formatClock(new Date('2026-12-16T15:30:00'), '24', 'de-DE')).toBe('15:30');
  });
});
