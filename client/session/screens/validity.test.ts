import { describe, expect, it } from 'vitest';
import {
  defaultDateOfBirth,
  isValidDateOfBirth,
  isValidEmail,
  isValidPassword,
  latestBirthDate,
  parseLocalDate,
} from './validity';

describe('isValidEmail', () => {
  it.each([
    ['a@b.c', true],
    ['  a@b.c  ', true],
    ['listener@velko.local', true],
    ['a@b', false],
    ['a.b.c', false],
    ['@.xy', false], // four characters
    ['   @.   ', false],
    ['', false],
    ['ab@cd', false],
  ])('%j -> %s', (email, expected) => {
    expect(isValidEmail(email)).toBe(expected);
  });
});

describe('isValidPassword', () => {
  it.each([
    ['Abcdefg1', true],
    ['ABCDEFG1', true],
    ['Abcdef1', false], // seven characters
    ['abcdefg1', false], // no capital
    ['Abcdefgh', false], // no digit
    ['12345678', false],
    ['Äbcdefg1', false], // only A to Z count as capitals
    ['', false],
  ])('%j -> %s', (password, expected) => {
    expect(isValidPassword(password)).toBe(expected);
  });
});

describe('date of birth', () => {
  const now = new Date(2026, 11, 16, 9, 30, 0); // 16 Dec 2026, 09:30 local

  it.each([
    ['2013-12-16', true], // exactly 13 years ago today
    ['2013-12-17', false], // one day later
    ['2013-12-15', true],
    ['1990-01-01', true],
    ['2026-12-16', false],
    ['2013-02-30', false], // no such day
    ['2013-13-01', false],
    ['16/12/2013', false],
    ['', false],
  ])('%j -> %s', (text, expected) => {
    expect(isValidDateOfBirth(text, now)).toBe(expected);
  });

  it('accepts the birthday at local midnight of the day thirteen years later', () => {
    const midnight = new Date(2026, 11, 16, 0, 0, 0);
    expect(isValidDateOfBirth('2013-12-16', midnight)).toBe(true);
    expect(isValidDateOfBirth('2013-12-17', new Date(2026, 11, 16, 23, 59, 59))).toBe(false);
  });

  it('starts at the date 18 years ago and offers nothing after today', () => {
    expect(defaultDateOfBirth(now)).toBe('2008-12-16');
    expect(latestBirthDate(now)).toBe('2026-12-16');
    expect(defaultDateOfBirth(new Date(2026, 0, 5))).toBe('2008-01-05');
  });

  it('reads a date as local midnight', () => {
    const date = parseLocalDate('2013-12-16');
    expect(date && [date.getFullYear(), date.getMonth(), date.getDate(), date.getHours()]).toEqual([
      2013, 11, 16, 0,
    ]);
  });
});
