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

/** Opens the body's stream; a refusal (unknown or already read handle) rejects with the shell's reason. */
export async function openBodyOverScheme(
  bodyRid: number,
  signal: AbortSignal,
): Promise<ReadableStreamDefaultReader<Uint8Array>> {
  const response = await fetch(`${CHANNEL_PATH}${bodyRid}`, { cache: 'no-store', signal });
  if (!response.ok || !response.body) {
    const reason = await response.text().catch(() => '');
    throw new TypeError(reason || `Reading the body failed (${response.status})`);
  }
  return response.body.getReader();
}
