import { describe, expect, it } from 'vitest';
import { csrfClearingCookie, readCsrfToken } from './csrfCookie';

describe('readCsrfToken', () => {
  it.each([
    ['csrfToken=abc', 'abc'],
    ['a=1;  csrfToken=a%2Bb ; c=3', 'a+b'],
    ['xcsrfToken=no; csrfToken=yes', 'yes'],
    ['csrfTokenOld=no', null],
    ['csrfToken=', null],
    ['', null],
    ['csrfToken=%E0%A4%A', '%E0%A4%A'],
  ])('%j -> %j', (cookies, token) => {
    expect(readCsrfToken(cookies)).toBe(token);
  });
});

describe('csrfClearingCookie', () => {
  const base = 'csrfToken=; Path=/; Max-Age=0; SameSite=Lax';
  it.each([
    ['http:', 'localhost', base],
    ['https:', 'localhost', `${base}; Secure`],
    ['https:', 'velko.music', `${base}; Secure; Domain=.velko.music`],
    ['https:', 'www.velko.music', `${base}; Secure; Domain=.velko.music`],
    ['https:', 'notvelko.music', `${base}; Secure`],
  ])('%s//%s', (protocol, hostname, cookie) => {
    expect(csrfClearingCookie({ protocol, hostname }, 'velko.music')).toBe(cookie);
  });
});
