// Every request ends: a transport wrapped here fails when the answer's head does not come within
// its limit, or when its body stops for longer than the idle limit (a long body may take as long as
// it needs while bytes keep arriving). The failure is a network failure, as the page's fetch raises
// them, so screens show their own failure sentence.
import type { TimeLimits } from './settings';

export type Transport = (input: string, init: RequestInit) => Promise<Response>;

export const REQUEST_TIMED_OUT = 'Request timed out';

/** A request that got no answer, or no more of its body, in time. */
export class RequestTimedOut extends TypeError {
  constructor() {
    super(REQUEST_TIMED_OUT);
    this.name = 'RequestTimedOut';
  }
}

// Answers that carry no body, and statuses a Response cannot be built with.
const NO_BODY_STATUSES = new Set([101, 103, 204, 205, 304]);

/** Aborts `own` when `outer` does; returns the undoing. */
function follow(outer: AbortSignal | null | undefined, own: AbortController): () => void {
  if (!outer) return () => undefined;
  const abort = () => own.abort(outer.reason);
  if (outer.aborted) abort();
  else outer.addEventListener('abort', abort, { once: true });
  return () => outer.removeEventListener('abort', abort);
}

function watchedBody(
  body: ReadableStream<Uint8Array>,
  idleMs: number,
  own: AbortController,
  settled: () => void,
): ReadableStream<Uint8Array> {
  const reader = body.getReader();
  let timer: ReturnType<typeof setTimeout> | null = null;
  const stopTimer = () => {
    if (timer !== null) clearTimeout(timer);
    timer = null;
  };
  return new ReadableStream<Uint8Array>(
    {
      async pull(controller) {
        let idle = false;
        timer = setTimeout(() => {
          idle = true;
          own.abort(new RequestTimedOut());
          reader.cancel().catch(() => undefined);
        }, idleMs);
        try {
          const piece = await reader.read();
          stopTimer();
          if (idle) throw new RequestTimedOut();
          if (piece.done) {
            settled();
            controller.close();
          } else {
            controller.enqueue(piece.value);
          }
        } catch (error) {
          stopTimer();
          settled();
          controller.error(idle ? new RequestTimedOut() : error);
        }
      },
      cancel(reason) {
        stopTimer();
        settled();
        return reader.cancel(reason);
      },
    },
    { highWaterMark: 0 },
  );
}

/** `send` with `limits`: a request without an answer, or a body that stops, fails as timed out. */
export function withinTimeLimits(send: Transport, limits: TimeLimits): Transport {
  return async (input, init) => {
    const own = new AbortController();
    const unfollow = follow(init.signal, own);
    let timedOut = false;
    const timer = setTimeout(() => {
      timedOut = true;
      own.abort(new RequestTimedOut());
    }, limits.answerMs);
    let response: Response;
    try {
      response = await send(input, { ...init, signal: own.signal });
    } catch (error) {
      unfollow();
      throw timedOut ? new RequestTimedOut() : error;
    } finally {
      clearTimeout(timer);
    }
    const status = response.status;
    if (!response.body || NO_BODY_STATUSES.has(status) || status < 200 || status > 599) {
      unfollow();
      return response;
    }
    const watched = new Response(watchedBody(response.body, limits.idleMs, own, unfollow), {
      status,
      statusText: response.statusText,
      headers: response.headers,
    });
    Object.defineProperty(watched, 'url', { value: response.url });
    return watched;
  };
}
