import { describe, expect, it } from 'vitest';
import { cleanUsernameInput, localNameCheck, readAvailability, usernameProblem } from './username';

describe('cleanUsernameInput', () => {
  it.each([
    ['Velko Fan!', 'velkofan'],
    ['DJ_Mix.2026', 'dj_mix.2026'],
    ['  spaced  out ', 'spacedout'],
    ['émile-über', 'mileber'],
    ['@name#tag', 'nametag'],
    ['', ''],
  ])('%j -> %j', (typed, kept) => {
    expect(cleanUsernameInput(typed)).toBe(kept);
  });
});

describe('usernameProblem', () => {
  it.each([
    ['ab', 'Username must be at least 3 characters'],
    ['  ab  ', 'Username must be at least 3 characters'],
    ['abc', null],
    ['a'.repeat(30), null],
    ['a'.repeat(31), 'Username must be at most 30 characters'],
    ['Abc', null], // checked in lower case
    ['ab-c', 'Use letters, numbers, underscores, and periods only'],
    ['a b c', 'Use letters, numbers, underscores, and periods only'],
    ['dj.mix_1', null],
  ])('%j -> %j', (name, problem) => {
    expect(usernameProblem(name)).toBe(problem);
  });
});

describe('localNameCheck', () => {
  it.each([
    ['', { state: 'idle' }],
    ['ab', { state: 'invalid', message: 'Username must be at least 3 characters' }],
    ['abc', { state: 'checking' }],
  ])('%j -> %j', (name, expected) => {
    expect(localNameCheck(name)).toEqual(expected);
  });
});

describe('readAvailability', () => {
  it.each([
    [{ available: true }, { state: 'available' }],
    [{ available: false }, { state: 'taken' }],
    [{ available: false, reason: 'taken' }, { state: 'taken' }],
    [
      { available: false, reason: 'invalid', message: 'Reserved name' },
      { state: 'invalid', message: 'Reserved name' },
    ],
    [
      { available: false, reason: 'invalid' },
      { state: 'invalid', message: 'Invalid username' },
    ],
    [{ available: 'true' }, { state: 'taken' }],
    [null, { state: 'taken' }],
    ['yes', { state: 'taken' }],
  ])('%j -> %j', (reply, expected) => {
    expect(readAvailability(reply)).toEqual(expected);
  });
});
