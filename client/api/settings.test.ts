import { describe, expect, it } from 'vitest';
import { resolveSettings } from './settings';

const page = 'http://127.0.0.1:8787';

describe('resolveSettings', () => {
  it.each([
    ['no desktop global, empty env', undefined, {}, { isDesktop: false, apiBase: '/api', webOrigin: page }],
    [
      'web build environment',
      undefined,
      { VITE_API_BASE: 'https://api.velko.test/v1', VITE_WEB_ORIGIN: 'https://velko.test/' },
      { isDesktop: false, apiBase: 'https://api.velko.test/v1', webOrigin: 'https://velko.test' },
    ],
    [
      'desktop global wins over the environment',
      { apiBase: 'http://127.0.0.1:8787/api', webOrigin: 'http://127.0.0.1:8787', version: '1.2.3' },
      { VITE_API_BASE: '/other' },
      {
        isDesktop: true,
        apiBase: 'http://127.0.0.1:8787/api',
        webOrigin: 'http://127.0.0.1:8787',
        appVersion: '1.2.3',
      },
    ],
    [
      'a desktop global without apiBase is not the desktop',
      { webOrigin: 'x' },
      {},
      { isDesktop: false, apiBase: '/api' },
    ],
    ['a non-object desktop global is ignored', 'yes', {}, { isDesktop: false }],
    [
      'the request limit from the build',
      undefined,
      { VITE_REQUEST_LIMIT_MS: '4000' },
      { limits: { request: { answerMs: 4000, idleMs: 4000 } } },
    ],
    [
      'a request limit that is no whole number of ms keeps the default',
      undefined,
      { VITE_REQUEST_LIMIT_MS: '2.5s' },
      { limits: { request: { answerMs: 15_000, idleMs: 15_000 } } },
    ],
  ])('%s', (_, desktop, env, expected) => {
    expect(resolveSettings(desktop, env, page)).toMatchObject(expected);
  });

  it('derives the default share image from the web origin', () => {
    expect(
      resolveSettings(undefined, { VITE_WEB_ORIGIN: 'https://velko.test' }, page).defaultShareImage,
    ).toBe('https://velko.test/brand/logo.png');
  });
});
