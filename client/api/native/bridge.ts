/**
 * The page's end of the desktop shell's message bridge. A call goes to the script-message handler
 * named `velko` with a `callId`; its answer comes back later as a call of the page's settle
 * function (`__velkoBridgeSettle(callId, ok, payload)`, the payload being JSON text), so the shell
 * never holds a page value between a call and its answer. The handler's own reply only refuses
 * calls it cannot take.
 */

export interface BridgeHandler {
  postMessage(message: unknown): Promise<unknown>;
}

type Settle = (callId: number, ok: boolean, payload: string) => void;

interface BridgeWindow {
  webkit?: { messageHandlers?: { velko?: BridgeHandler } };
}

export const REQUEST_CANCELLED = 'Request cancelled';
export const SETTLE_FUNCTION = '__velkoBridgeSettle';
const MALFORMED_ANSWER = 'The desktop bridge sent a malformed answer';

interface Waiting {
  resolve(value: unknown): void;
  reject(reason: unknown): void;
}

const waiting = new Map<number, Waiting>();
// Ids start at a random point, so an answer meant for an earlier document that reaches this one
// (a reload racing an answer) finds no call of its own.
let nextCallId = 1 + Math.floor(Math.random() * 2 ** 40);

/** Receives the shell's answer to call `callId`; an answer for no open call is ignored. */
export const settleBridgeCall: Settle = (callId, ok, payload) => {
  const call = waiting.get(callId);
  if (!call) return;
  waiting.delete(callId);
  let value: unknown;
  try {
    value = JSON.parse(payload);
  } catch {
    call.reject(new TypeError(MALFORMED_ANSWER));
    return;
  }
  if (ok) call.resolve(value);
  else call.reject(new TypeError(typeof value === 'string' ? value : MALFORMED_ANSWER));
};

// Installed once, when the page loads this module; the shell calls it for every answer.
(globalThis as unknown as Record<string, unknown>)[SETTLE_FUNCTION] = settleBridgeCall;

/** How many calls wait for their answer (for tests). */
export function openBridgeCalls(): number {
  return waiting.size;
}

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
export function callBridge(message: Record<string, unknown>): Promise<unknown> {
  const callId = nextCallId++;
  return new Promise<unknown>((resolve, reject) => {
    waiting.set(callId, { resolve, reject });
    const refuse = (reason: unknown) => {
      waiting.delete(callId);
      reject(new TypeError(refusalMessage(reason), { cause: reason }));
    };
    try {
      bridgeHandler()
        .postMessage({ ...message, callId })
        .catch(refuse);
    } catch (reason) {
      refuse(reason);
    }
  });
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
