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
}

const DEFAULT_API_BASE = '/api';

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
