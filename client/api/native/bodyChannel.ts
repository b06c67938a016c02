import { trimText } from '../../shared/text/visibleText';

/**
 * A body as one plain response of the interface's own scheme: the shell streams the whole body
 * there as it arrives, bytes as they are. The message bridge carries bytes only as base64 text,
 * one chunk per round trip. Only a page served by the shell itself (scheme `velko:`) has this channel.
 */
const SHELL_SCHEME = 'velko:';
const CHANNEL_PATH = '/.velko-bridge/body/';

export const BODY_INTERRUPTED = 'The response body was interrupted';

export function schemeChannelAvailable(): boolean {
  return globalThis.location?.protocol === SHELL_SCHEME;
}

/**
 * The shell runs no further ahead of what the page has taken than the window this header names;
 * the page reports what it took (`fetch_body_taken`) a few times per window, so the shell never
 * waits on a report while the page still reads.
 */
const WINDOW_HEADER = 'X-Velko-Body-Window';
const REPORTS_PER_WINDOW = 4;

export interface ChannelBody {
  reader: ReadableStreamDefaultReader<Uint8Array>;
  /** Bytes between two reports of what the page took; null when the shell named no window. */
  reportEvery: number | null;
}

export function reportInterval(windowHeader: string | null): number | null {
  if (windowHeader === null || !/^\d+$/.test(trimText(windowHeader))) return null;
  const window = Number(trimText(windowHeader));
  if (!Number.isSafeInteger(window) || window <= 0) return null;
  return Math.max(1, Math.floor(window / REPORTS_PER_WINDOW));
}

/** Opens the body's stream; a refusal (unknown or already read handle) rejects with the shell's reason. */
export async function openBodyOverScheme(bodyRid: number, signal: AbortSignal): Promise<ChannelBody> {
  const response = await fetch(`${CHANNEL_PATH}${bodyRid}`, { cache: 'no-store', signal });
  if (!response.ok || !response.body) {
    const reason = await response.text().catch(() => '');
    throw new TypeError(reason || `Reading the body failed (${response.status})`);
  }
  return {
    reader: response.body.getReader(),
    reportEvery: reportInterval(response.headers.get(WINDOW_HEADER)),
  };
}
