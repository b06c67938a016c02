/** A stand-in for the shell's `velko` message handler, for tests of the page side of the bridge. */
export interface BridgeCall {
  cmd: string;
  [key: string]: unknown;
}

type Handler = (call: BridgeCall) => unknown;

interface BridgeGlobal {
  webkit?: unknown;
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
          postMessage: (message: BridgeCall) => {
            this.calls.push(message);
            const handler = this.handlers.get(message.cmd);
            if (!handler) return Promise.reject(new Error(`unknown command: ${message.cmd}`));
            try {
              return Promise.resolve(handler(message));
            } catch (error) {
              return Promise.reject(error);
            }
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
