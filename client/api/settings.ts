import { isBlankText, trimText } from '../shared/text/visibleText';

/**
 * Interface settings, read once at start.
 *
 * Inside the desktop window the shell sets `window.__VELKO_DESKTOP__` before any page script runs;
 * its presence marks the desktop setting and carries the desktop values. The web build takes its
 * values from Vite's environment files, with defaults that work when the service serves the page.
 */

export interface DesktopGlobal {
  apiBase: string;
  webOrigin: string;
  version: string;
}

/** How long a request may wait: for the answer's head, and between two pieces of its body. */
export interface TimeLimits {
  answerMs: number;
  idleMs: number;
}

export interface NetworkLimits {
  /** Every request to the service. */
  request: TimeLimits;
  /** The first bytes of a media file fetched ahead of playback. */
  preload: TimeLimits;
  /** One image PUT to a presigned URL: its bytes go out before the answer can come. */
  upload: TimeLimits;
  /** How long the player waits for its media to move on before it loads the track again. */
  mediaStallMs: number;
}

export interface Settings {
  isDesktop: boolean;
  /** Root of the service's HTTP interface: a path ("/api") or an absolute URL. */
  apiBase: string;
  /** The service's public web origin, scheme and host, no trailing slash. */
  webOrigin: string;
  appVersion: string;
  defaultShareImage: string;
  termsUrl: string;
  privacyUrl: string;
  footerLine: string;
  /** Registrable domain whose cookies the interface clears at log-out. */
  cookieDomain: string;
  appleMusicWebHost: string;
  limits: NetworkLimits;
}

export interface SettingsEnv {
  VITE_API_BASE?: string;
  VITE_WEB_ORIGIN?: string;
  VITE_DEFAULT_SHARE_IMAGE?: string;
  VITE_TERMS_URL?: string;
  VITE_PRIVACY_URL?: string;
  VITE_FOOTER_LINE?: string;
  VITE_COOKIE_DOMAIN?: string;
  VITE_APPLE_MUSIC_WEB_HOST?: string;
  VITE_APP_VERSION?: string;
  /** The request limit (ms) for both the answer's head and the pauses of its body. */
  VITE_REQUEST_LIMIT_MS?: string;
}

const DEFAULT_API_BASE = '/api';
const DEFAULT_REQUEST_LIMIT_MS = 15_000;

function limitsFor(requestMs: number): NetworkLimits {
  return {
    request: { answerMs: requestMs, idleMs: requestMs },
    preload: { answerMs: 10_000, idleMs: 10_000 },
    upload: { answerMs: 60_000, idleMs: requestMs },
    mediaStallMs: 10_000,
  };
}

function positiveMs(value: string | undefined): number | undefined {
  const ms = Number(value);
  return value !== undefined && Number.isInteger(ms) && ms > 0 ? ms : undefined;
}

function stripTrailingSlash(text: string): string {
  return text.replace(/\/+$/, '');
}

function nonEmpty(value: unknown): string | undefined {
  return typeof value === 'string' && !isBlankText(value) ? trimText(value) : undefined;
}

function readDesktopGlobal(candidate: unknown): DesktopGlobal | null {
  if (!candidate || typeof candidate !== 'object') return null;
  const record = candidate as Record<string, unknown>;
  const apiBase = nonEmpty(record.apiBase);
  const webOrigin = nonEmpty(record.webOrigin);
  if (!apiBase || !webOrigin) return null;
  return { apiBase, webOrigin, version: nonEmpty(record.version) ?? '' };
}

/** Pure: derives the settings from the desktop global (if any), the build environment and the page origin. */
export function resolveSettings(desktopCandidate: unknown, env: SettingsEnv, pageOrigin: string): Settings {
  const desktop = readDesktopGlobal(desktopCandidate);
  const webOrigin = stripTrailingSlash(desktop?.webOrigin ?? nonEmpty(env.VITE_WEB_ORIGIN) ?? pageOrigin);
  return {
    isDesktop: desktop !== null,
    apiBase: desktop?.apiBase ?? nonEmpty(env.VITE_API_BASE) ?? DEFAULT_API_BASE,
    webOrigin,
    appVersion: desktop?.version || nonEmpty(env.VITE_APP_VERSION) || '0.1.0',
    defaultShareImage: nonEmpty(env.VITE_DEFAULT_SHARE_IMAGE) ?? `${webOrigin}/brand/logo.png`,
    termsUrl: nonEmpty(env.VITE_TERMS_URL) ?? `${webOrigin}/legal/terms`,
    privacyUrl: nonEmpty(env.VITE_PRIVACY_URL) ?? `${webOrigin}/legal/privacy`,
    footerLine: nonEmpty(env.VITE_FOOTER_LINE) ?? '© Velko Music',
    cookieDomain: nonEmpty(env.VITE_COOKIE_DOMAIN) ?? 'velko.music',
    appleMusicWebHost: nonEmpty(env.VITE_APPLE_MUSIC_WEB_HOST) ?? 'music.apple.com',
    limits: limitsFor(positiveMs(env.VITE_REQUEST_LIMIT_MS) ?? DEFAULT_REQUEST_LIMIT_MS),
  };
}

declare global {
  interface Window {
    __VELKO_DESKTOP__?: DesktopGlobal;
  }
}

const pageOrigin = typeof window !== 'undefined' ? window.location.origin : 'http://localhost';

export const settings: Settings = Object.freeze(
  resolveSettings(
    typeof window !== 'undefined' ? window.__VELKO_DESKTOP__ : undefined,
    import.meta.env as SettingsEnv,
    pageOrigin,
  ),
);

export const { isDesktop, apiBase, webOrigin } = settings;
