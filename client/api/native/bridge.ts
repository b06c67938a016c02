/**
 * The page's end of the desktop shell's message bridge: one script-message handler named
 * `velko` whose `postMessage` answers with a promise.
 */

export interface BridgeHandler {
  postMessage(message: unknown): Promise<unknown>;
}

interface BridgeWindow {
  webkit?: { messageHandlers?: { velko?: BridgeHandler } };
}

export const REQUEST_CANCELLED = 'Request cancelled';

export function bridgeHandler(): BridgeHandler {
  const handler = (globalThis as unknown as BridgeWindow).webkit?.messageHandlers?.velko;
  if (!handler || typeof handler.postMessage !== 'function') {
    throw new TypeError('The desktop bridge is not available');
  }
  return handler;
}

/** Text of a refusal from the shell, which may arrive as an Error or a plain value. */
export function refusalMessage(reason: unknown): string {
  if (reason instanceof Error) return reason.message;
  if (typeof reason === 'string') return reason;
  return 'The desktop bridge refused the call';
}

/** Sends one command; a refusal becomes a TypeError (what the page's own fetch raises for network failures). */
export async function callBridge(message: Record<string, unknown>): Promise<unknown> {
  try {
    return await bridgeHandler().postMessage(message);
  } catch (reason) {
    throw new TypeError(refusalMessage(reason), { cause: reason });
  }
}

/** Request bodies go to the shell as lists of byte values, the form every web view can carry. */
export function byteList(bytes: Uint8Array): number[] {
  return Array.from(bytes);
}

export function cancelledError(): Error {
  return new Error(REQUEST_CANCELLED);
}

const BASE64 = /^[A-Za-z0-9+/]*={0,2}$/;

type Base64Decoder = (text: string) => Uint8Array;
// The engine's own decoder where it has one (much faster than a loop over atob's text).
const nativeBase64 = (Uint8Array as unknown as { fromBase64?: Base64Decoder }).fromBase64;

function decodeBase64(text: string): Uint8Array {
  if (text.length % 4 !== 0 || !BASE64.test(text))
    throw new TypeError('The desktop bridge sent a malformed body chunk');
  if (nativeBase64) return nativeBase64.call(Uint8Array, text);
  const binary = atob(text);
  const out = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i += 1) out[i] = binary.charCodeAt(i);
  return out;
}

/**
 * Bytes of a reply. The web view carries no binary values from the shell to the page, so the
 * shell sends base64 text; typed arrays and number lists are accepted as well.
 */
export function replyBytes(value: unknown): Uint8Array {
  if (typeof value === 'string') return decodeBase64(value);
  if (value instanceof Uint8Array) return value;
  if (value instanceof ArrayBuffer) return new Uint8Array(value);
  if (ArrayBuffer.isView(value)) return new Uint8Array(value.buffer, value.byteOffset, value.byteLength);
  if (Array.isArray(value) && value.every((b) => Number.isInteger(b) && b >= 0 && b <= 255)) {
    return Uint8Array.from(value as number[]);
  }
  throw new TypeError('The desktop bridge sent a malformed body chunk');
}
