import { trimText } from '../shared/text/visibleText';

export const CSRF_COOKIE = 'csrfToken';

function safeDecode(text: string): string {
  try {
    return decodeURIComponent(text);
  } catch {
    return text;
  }
}

/** Finds the cross-site token in the page's cookie text; empty or missing means none. */
export function readCsrfToken(cookieText: string): string | null {
  const prefix = `${CSRF_COOKIE}=`;
  for (const piece of cookieText.split(';')) {
    const trimmed = trimText(piece);
    if (trimmed.startsWith(prefix)) {
      const value = safeDecode(trimmed.slice(prefix.length));
      return value === '' ? null : value;
    }
  }
  return null;
}

export interface PageLocation {
  protocol: string;
  hostname: string;
}

/** The cookie text that expires the token cookie for this page. */
export function csrfClearingCookie(page: PageLocation, registrableDomain: string): string {
  let text = `${CSRF_COOKIE}=; Path=/; Max-Age=0; SameSite=Lax`;
  if (page.protocol === 'https:') text += '; Secure';
  const domain = registrableDomain.replace(/^\./, '').toLowerCase();
  const host = page.hostname.toLowerCase();
  if (domain && (host === domain || host.endsWith(`.${domain}`))) text += `; Domain=.${domain}`;
  return text;
}
