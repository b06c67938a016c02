import { describe, expect, it } from 'vitest';
import { encodeQuery, joinApiUrl, type Query } from './url';

describe('joinApiUrl', () => {
  it.each([
    ['/api', '/session', undefined, '/api/session'],
    ['/api/', 'session', undefined, '/api/session'],
    ['https://api.example.test/api', '/me', undefined, 'https://api.example.test/api/me'],
    ['/api', 'https://other.example.test/x', undefined, 'https://other.example.test/x'],
    ['/api', 'http://other.example.test/x', { a: 1 }, 'http://other.example.test/x?a=1'],
    ['/api', '/search', { q: 'deep house', limit: 12 }, '/api/search?q=deep+house&limit=12'],
    ['/api', '/search', { q: null, cursor: undefined }, '/api/search'],
    ['/api', '/feed/home', { limit: 0, hasImage: false }, '/api/feed/home?limit=0&hasImage=false'],
  ] as [string, string, Query | undefined, string][])(
    'base %s path %s query %j -> %s',
    (base, path, query, url) => {
      expect(joinApiUrl(base, path, query)).toBe(url);
    },
  );
});

describe('encodeQuery', () => {
  it('keeps the given order and percent-encodes names and values', () => {
    expect(encodeQuery({ z: 'a&b=c', 'x y': 'ü/?', a: 1 })).toBe('z=a%26b%3Dc&x+y=%C3%BC%2F%3F&a=1');
  });

  it('gives empty text when every value is left out', () => {
    expect(encodeQuery({ a: null, b: undefined })).toBe('');
    expect(encodeQuery(undefined)).toBe('');
  });
});
