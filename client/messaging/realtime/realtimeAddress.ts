// Where the realtime channel connects, worked out from the request layer's base at each attempt.
import { trimText } from '../../shared/text/visibleText';

export interface PageLocation {
  protocol: string;
  host: string;
}

const REALTIME_PATH = '/ws';

function fromAbsoluteBase(base: string): string | null {
  let url: URL;
  try {
    url = new URL(base);
  } catch {
    return null;
  }
  if (url.host === '') return null;
  const scheme = url.protocol === 'https:' ? 'wss' : 'ws';
  return `${scheme}://${url.host}${REALTIME_PATH}`;
}

function fromRelativeBase(base: string, page: PageLocation): string | null {
  if (!page.host) return null;
  const scheme = page.protocol === 'https:' ? 'wss' : 'ws';
  const path = base.endsWith('/') ? base.slice(0, -1) : base;
  const rooted = path.startsWith('/') ? path : `/${path}`;
  return `${scheme}://${page.host}${rooted === '/' ? '' : rooted}${REALTIME_PATH}`;
}

/** The channel's address, or null when none can be formed from the base. */
export function realtimeAddress(apiBase: string, page: PageLocation): string | null {
  const base = trimText(apiBase);
  if (/^https?:\/\//i.test(base)) return fromAbsoluteBase(base);
  if (/^[a-z][a-z0-9+.-]*:/i.test(base)) return null;
  return fromRelativeBase(base, page);
}
