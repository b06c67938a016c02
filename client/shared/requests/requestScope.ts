/**
 * "Only the latest answer counts", for screens and long-lived stores alike.
 *
 * A scope runs requests in turns. Starting a turn under a key ends the key's previous turn: its
 * signal aborts (the request itself is cancelled) and its answer, should it still arrive, is
 * dropped. `reset()` ends every turn and bumps the scope's generation; a store calls it from its own
 * `reset()` (sign-out), a screen when its parameter changes. A screen that closes calls `close()`:
 * besides ending what runs, no later turn starts there (a reload kept by a callback that outlived it).
 */

/** What `latest` resolves to when the answer came too late to count. */
export const DROPPED: unique symbol = Symbol('dropped');
export type Dropped = typeof DROPPED;

export interface RequestTurn {
  /** Aborts when the turn ends; pass it to the request. */
  readonly signal: AbortSignal;
  /** True while no newer turn of the same key and no reset came after this one. */
  isCurrent(): boolean;
}

export interface RequestScope {
  /**
   * Runs `request` as the key's newest turn. Resolves to its answer, or to {@link DROPPED} when a
   * newer turn or a reset came first; a failure is thrown only while the turn is still current.
   */
  latest<T>(key: string, request: (signal: AbortSignal) => Promise<T>): Promise<T | Dropped>;
  /** Starts the key's newest turn by hand, for work of several steps. */
  begin(key?: string): RequestTurn;
  /** Ends the key's turn, if one is running. */
  end(key?: string): void;
  /** Ends every turn of every key. */
  reset(): void;
  /** Resets and refuses new turns: each is ended from its start, and `latest` sends nothing. */
  close(): void;
  /** Accepts turns again after `close`. */
  open(): void;
  /** How many resets the scope has seen. */
  readonly generation: number;
}

const DEFAULT_KEY = '';

export function createRequestScope(): RequestScope {
  const running = new Map<string, AbortController>();
  let generation = 0;
  let closed = false;

  const end = (key: string = DEFAULT_KEY) => {
    const controller = running.get(key);
    if (!controller) return;
    running.delete(key);
    controller.abort();
  };

  const begin = (key: string = DEFAULT_KEY): RequestTurn => {
    end(key);
    const controller = new AbortController();
    if (closed) {
      controller.abort();
      return { signal: controller.signal, isCurrent: () => false };
    }
    running.set(key, controller);
    return { signal: controller.signal, isCurrent: () => running.get(key) === controller };
  };

  // Settles a finished turn: it stops being tracked, without aborting what already finished.
  const settle = (key: string, turn: RequestTurn): boolean => {
    if (!turn.isCurrent()) return false;
    running.delete(key);
    return true;
  };

  const reset = () => {
    generation += 1;
    for (const key of [...running.keys()]) end(key);
  };

  return {
    async latest<T>(key: string, request: (signal: AbortSignal) => Promise<T>): Promise<T | Dropped> {
      const turn = begin(key);
      if (!turn.isCurrent()) return DROPPED;
      let answer: T;
      try {
        answer = await request(turn.signal);
      } catch (failure) {
        if (settle(key, turn)) throw failure;
        return DROPPED;
      }
      return settle(key, turn) ? answer : DROPPED;
    },
    begin,
    end,
    reset,
    close() {
      reset();
      closed = true;
    },
    open() {
      closed = false;
    },
    get generation() {
      return generation;
    },
  };
}
