import { describe, expect, it } from 'vitest';
import { forgotPasswordPath } from './sessionPaths';

describe('forgotPasswordPath from the log-in field', () => {
  it.each([
    ['', '/forgot-password'],
    ['   ', '/forgot-password'],
    ['a@b.co', '/forgot-password?email=a%40b.co'],
    ['  a+b@c.de ', '/forgot-password?email=a%2Bb%40c.de'],
    ['x y&z', '/forgot-password?email=x%20y%26z'],
  ])('%j -> %s', (typed, href) => {
    expect(forgotPasswordPath(typed, true)).toBe(href);
  });
});
