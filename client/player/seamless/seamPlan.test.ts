import { describe, expect, it } from 'vitest';
import { equalPowerCurves, planSeam } from './seamPlan';

describe('planSeam', () => {
  it.each([
    {
      name: 'gapless: the next starts where the current ends',
      args: [10, 30, 40, 0, 12],
      seam: { nextStartsAt: 40, fadeSeconds: 0 },
    },
    {
      name: 'a 6 s crossfade starts 6 s before the end',
      args: [10, 30, 40, 6, 12],
      seam: { nextStartsAt: 34, fadeSeconds: 6 },
    },
    {
      name: 'never more than half of the current track',
      args: [0, 8, 40, 6, 0],
      seam: { nextStartsAt: 4, fadeSeconds: 4 },
    },
    {
      name: 'never more than half of the next track',
      args: [0, 60, 5, 12, 0],
      seam: { nextStartsAt: 57.5, fadeSeconds: 2.5 },
    },
    {
      name: 'planned late: only what is left of the fade',
      args: [0, 60, 60, 6, 57],
      seam: { nextStartsAt: 57, fadeSeconds: 3 },
    },
    {
      name: 'planned after the end: join at once',
      args: [0, 60, 60, 6, 61],
      seam: { nextStartsAt: 60, fadeSeconds: 0 },
    },
    {
      name: 'a setting out of range counts as gapless',
      args: [0, 60, 60, 13, 0],
      seam: { nextStartsAt: 60, fadeSeconds: 0 },
    },
  ])('$name', ({ args, seam }) => {
    const [zeroAt, current, next, fade, now] = args as [number, number, number, number, number];
    expect(planSeam(zeroAt, current, next, fade, now)).toEqual(seam);
  });
});

describe('equalPowerCurves', () => {
  it('run from full to silent and back with constant summed power', () => {
    const { fadeOut, fadeIn } = equalPowerCurves(65);
    expect([fadeOut[0], fadeIn[0]]).toEqual([1, 0]);
    expect(fadeOut[64]).toBeCloseTo(0, 6);
    expect(fadeIn[64]).toBeCloseTo(1, 6);
    for (let i = 0; i < 65; i += 1) expect(fadeOut[i]! ** 2 + fadeIn[i]! ** 2).toBeCloseTo(1, 5);
    // Half way both stand at -3 dB, not at -6 dB as a straight line would put them.
    expect(fadeOut[32]).toBeCloseTo(Math.SQRT1_2, 5);
  });
});
