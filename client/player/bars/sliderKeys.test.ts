import { describe, expect, it } from 'vitest';
import { keyedFraction, seekSteps, VOLUME_STEPS } from './sliderKeys';

describe('keyedFraction', () => {
  const steps = { small: 0.1, large: 0.25 };
  it.each([
    { key: 'ArrowRight', from: 0.5, to: 0.6 },
    { key: 'ArrowUp', from: 0.5, to: 0.6 },
    { key: 'ArrowLeft', from: 0.5, to: 0.4 },
    { key: 'ArrowDown', from: 0.5, to: 0.4 },
    { key: 'PageUp', from: 0.5, to: 0.75 },
    { key: 'PageDown', from: 0.5, to: 0.25 },
    { key: 'Home', from: 0.5, to: 0 },
    { key: 'End', from: 0.5, to: 1 },
    { key: 'ArrowRight', from: 0.95, to: 1 },
    { key: 'PageDown', from: 0.1, to: 0 },
    { key: 'ArrowUp', from: Number.NaN, to: 0.1 },
  ])('$key from $from goes to $to', ({ key, from, to }) => {
    expect(keyedFraction(key, from, steps)).toBeCloseTo(to, 10);
  });

  it.each(['Enter', ' ', 'a', 'Tab'])('%j is not a slider key', (key) => {
    expect(keyedFraction(key, 0.5, steps)).toBeNull();
  });
});

describe('step sizes', () => {
  it('seek steps are 5 and 30 seconds of the track, none while its length is unknown', () => {
    expect(seekSteps(200)).toEqual({ small: 5 / 200, large: 30 / 200 });
    expect(seekSteps(0)).toEqual({ small: 0, large: 0 });
    expect(seekSteps(Number.NaN)).toEqual({ small: 0, large: 0 });
  });

  it('volume moves 5 % per arrow and 20 % per page', () => {
    expect(VOLUME_STEPS).toEqual({ small: 0.05, large: 0.2 });
  });
});
