/**
 * Body chunks as plain responses of the interface's own scheme. The message bridge carries
 * bytes only as base64 text; the scheme carries them as they are, which is much faster for
 * large bodies. Only a page served by the shell itself (scheme `velko:`) has this channel.
 */
const SHELL_SCHEME = 'velko:';
const CHANNEL_PATH = '/.velko-bridge/body/';

export function schemeChannelAvailable(): boolean {
  return globalThis.location?.protocol === SHELL_SCHEME;
}

/** One chunk, in the bridge's chunk format. `sequence` keeps every request's address distinct. */
export async function readChunkOverScheme(bodyRid: number, sequence: number): Promise<Uint8Array> {
  const response = await fetch(`${CHANNEL_PATH}${bodyRid}?${sequence}`, { cache: 'no-store' });
  const bytes = new Uint8Array(await response.arrayBuffer());
  if (!response.ok) {
    throw new TypeError(new TextDecoder().decode(bytes) || `Reading the body failed (${response.status})`);
  }
  return bytes;
}
