import { describe, expect, it } from 'vitest';
import { nextStep, previousStep, signupProgress, type SignupStep } from './signupSteps';

describe('signup steps', () => {
  it.each<[SignupStep, number, SignupStep | null, SignupStep]>([
    ['emailPassword', 1 / 6, null, 'dateOfBirth'],
    ['dateOfBirth', 2 / 6, 'emailPassword', 'username'],
    ['username', 3 / 6, 'dateOfBirth', 'role'],
    ['role', 4 / 6, 'username', 'avatar'],
    ['avatar', 5 / 6, 'role', 'terms'],
    ['terms', 1, 'avatar', 'creating'],
    ['creating', 1, 'terms', 'creating'],
  ])('%s: progress %d, back to %s, on to %s', (step, progress, back, next) => {
    expect(signupProgress(step)).toBeCloseTo(progress);
    expect(previousStep(step)).toBe(back);
    expect(nextStep(step)).toBe(next);
  });
});
