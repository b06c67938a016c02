import { mediaTransport } from '../mediaTransport';

/** A whole media file, through the same transport as the media prefetches (no credentials). */
export async function fetchMediaBytes(url: string): Promise<ArrayBuffer> {
  const send = await mediaTransport();
  const response = await send(url, {
    method: 'GET',
    mode: 'cors',
    credentials: 'omit',
    cache: 'force-cache',
  });
  if (!response.ok) throw new Error(`media answered ${response.status}`);
  return response.arrayBuffer();
}

/** The page's audio clock, where the page has Web Audio. */
export function createPageAudioContext(): AudioContext | null {
  return typeof AudioContext === 'undefined' ? null : new AudioContext({ latencyHint: 'playback' });
}
