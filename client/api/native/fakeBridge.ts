import { SETTLE_FUNCTION } from './bridge';

/**
 * A stand-in for the shell's `velko` message handler, for tests of the page side of the bridge. Like
 * the shell it answers each call later through the page's settle function, with the value as JSON
 * text and bytes as one base64 string.
 */
export interface BridgeCall {
  cmd: string;
  [key: string]: unknown;
}

type Handler = (call: BridgeCall) => unknown;

interface BridgeGlobal {
  webkit?: unknown;
}

type Settle = (callId: number, ok: boolean, payload: string) => void;

function payloadOf(value: unknown): string {
  if (ArrayBuffer.isView(value)) {
    const view = new Uint8Array(value.buffer, value.byteOffset, value.byteLength);
    return JSON.stringify(btoa(String.fromCharCode(...view)));
  }
  return JSON.stringify(value ?? null);
}

function messageOf(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

export class FakeBridge {
  readonly calls: BridgeCall[] = [];
  private handlers = new Map<string, Handler>();

  /** Answers `cmd` with the handler's value; a thrown error or rejected promise becomes a refusal. */
  on(cmd: string, handler: Handler): this {
    this.handlers.set(cmd, handler);
    return this;
  }

  commands(): string[] {
    return this.calls.map((c) => c.cmd);
  }

  callsOf(cmd: string): BridgeCall[] {
    return this.calls.filter((c) => c.cmd === cmd);
  }

  install(): () => void {
    const global = globalThis as unknown as BridgeGlobal;
    const previous = global.webkit;
    global.webkit = {
      messageHandlers: {
        velko: {
          postMessage: (message: BridgeCall & { callId?: number }) => {
            const { callId, ...call } = message;
            if (typeof callId !== 'number') return Promise.reject(new Error('callId must be a whole number'));
            this.calls.push(call);
            const settle = (globalThis as unknown as Record<string, Settle | undefined>)[SETTLE_FUNCTION];
            if (!settle) return Promise.reject(new Error('the page installed no settle function'));
            const handler = this.handlers.get(call.cmd);
            const answer = handler
              ? new Promise((resolve) => resolve(handler(call)))
              : Promise.reject(new Error(`unknown command: ${call.cmd}`));
            answer.then(
              (value) => settle(callId, true, payloadOf(value)),
              (error: unknown) => settle(callId, false, JSON.stringify(messageOf(error))),
            );
            return Promise.resolve(undefined);
          },
        },
      },
    };
    return () => {
      global.webkit = previous;
    };
  }
}

/** A promise with its settle functions, to hold a bridge answer back. */
export function deferred<T = unknown>(): {
  promise: Promise<T>;
  resolve: (v: T) => void;
  reject: (e: unknown) => void;
} {
  let resolve!: (v: T) => void;
  let reject!: (e: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

export function bytes(text: string, flag: number): Uint8Array<ArrayBuffer> {
  const data = new TextEncoder().encode(text);
  const chunk = new Uint8Array(data.length + 1);
  chunk.set(data);
  chunk[data.length] = flag;
  return chunk;
}
