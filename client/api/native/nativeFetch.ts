/**
 * `fetch` over the desktop shell's native HTTP client. Answers like the page's own fetch:
 * ok, status, statusText, url, headers and a body readable as text, bytes or a stream.
 */
import { byteList, callBridge, cancelledError, replyBytes } from './bridge';
import { decodeBodyChunk } from './bodyChunk';
import {
  BODY_INTERRUPTED,
  openBodyOverScheme,
  schemeChannelAvailable,
  type ChannelBody,
} from './bodyChannel';

const NO_BODY_STATUSES = new Set([101, 103, 204, 205, 304]);

interface ResponseHead {
  status: number;
  statusText: string;
  url: string;
  headers: [string, string][];
  rid: number | null;
}

function readHead(value: unknown): ResponseHead {
  const v = value as Partial<ResponseHead> | null;
  if (!v || typeof v.status !== 'number' || !Array.isArray(v.headers)) {
    throw new TypeError('The desktop bridge sent a malformed response');
  }
  return {
    status: v.status,
    statusText: typeof v.statusText === 'string' ? v.statusText : '',
    url: typeof v.url === 'string' ? v.url : '',
    headers: v.headers.filter(
      (h): h is [string, string] => Array.isArray(h) && typeof h[0] === 'string' && typeof h[1] === 'string',
    ),
    rid: typeof v.rid === 'number' ? v.rid : null,
  };
}

function readHandle(value: unknown): number {
  if (typeof value !== 'number' || !Number.isInteger(value) || value <= 0) {
    throw new TypeError('The desktop bridge sent a malformed handle');
  }
  return value;
}

/** Headers of the options win; a header the Request object adds itself only fills a gap. */
export function mergeHeaders(explicit: HeadersInit | undefined, fromRequest: Headers): [string, string][] {
  const given = new Headers(explicit);
  const list: [string, string][] = [...given];
  for (const [name, value] of fromRequest) {
    if (!given.has(name)) list.push([name, value]);
  }
  return list;
}

/** Settles with the promise, or rejects with "Request cancelled" as soon as the signal fires. */
function untilAborted<T>(
  promise: Promise<T>,
  signal: AbortSignal | undefined,
  onAbort: () => void,
): Promise<T> {
  if (!signal) return promise;
  return new Promise<T>((resolve, reject) => {
    const abort = () => {
      onAbort();
      reject(cancelledError());
    };
    if (signal.aborted) {
      abort();
      return;
    }
    signal.addEventListener('abort', abort, { once: true });
    promise.then(
      (value) => {
        signal.removeEventListener('abort', abort);
        resolve(value);
      },
      (error: unknown) => {
        signal.removeEventListener('abort', abort);
        reject(signal.aborted ? cancelledError() : error);
      },
    );
  });
}

function ignoreRefusal(promise: Promise<unknown>): void {
  promise.catch(() => undefined);
}

/** Where the bytes of a body come from: the next piece, or null at the end. */
interface BodySource {
  next(): Promise<Uint8Array | null>;
  /** Stops reading; the shell's handle is released separately. */
  stop(): void;
}

/** Chunks through the message bridge (base64 text), one round trip each. */
function bridgeChunks(bodyRid: number): BodySource {
  return {
    async next() {
      const chunk = decodeBodyChunk(replyBytes(await callBridge({ cmd: 'fetch_read_body', rid: bodyRid })));
      return chunk.done ? null : chunk.data;
    },
    stop: () => undefined,
  };
}

/**
 * The whole body as one stream of the shell's scheme, opened at the first read. What the page
 * takes is reported back, since the shell hands on only a window beyond it.
 */
function schemeStream(bodyRid: number): BodySource {
  const stopper = new AbortController();
  let channel: Promise<ChannelBody> | null = null;
  let taken = 0;
  let reported = 0;
  const report = (reportEvery: number | null) => {
    if (reportEvery === null || taken - reported < reportEvery) return;
    reported = taken;
    ignoreRefusal(callBridge({ cmd: 'fetch_body_taken', rid: bodyRid, bytes: taken }));
  };
  return {
    async next() {
      channel ??= openBodyOverScheme(bodyRid, stopper.signal);
      // A refusal to open rejects with the shell's reason; a failure after that is an interruption.
      const open = await channel;
      let piece: ReadableStreamReadResult<Uint8Array>;
      try {
        piece = await open.reader.read();
      } catch (error) {
        throw new TypeError(BODY_INTERRUPTED, { cause: error });
      }
      if (piece.done) return null;
      taken += piece.value.byteLength;
      report(open.reportEvery);
      return piece.value;
    },
    stop() {
      stopper.abort();
    },
  };
}

function bodyStream(bodyRid: number, signal: AbortSignal | undefined): ReadableStream<Uint8Array> {
  let finished = false;
  const source = schemeChannelAvailable() ? schemeStream(bodyRid) : bridgeChunks(bodyRid);
  const release = () => {
    if (finished) return;
    finished = true;
    source.stop();
    ignoreRefusal(callBridge({ cmd: 'fetch_cancel_body', rid: bodyRid }));
  };
  let onAbort: (() => void) | null = null;
  const detach = () => {
    if (onAbort) signal?.removeEventListener('abort', onAbort);
    onAbort = null;
  };
  return new ReadableStream<Uint8Array>(
    {
      start(controller) {
        if (!signal) return;
        onAbort = () => {
          detach();
          release();
          controller.error(cancelledError());
        };
        signal.addEventListener('abort', onAbort, { once: true });
      },
      async pull(controller) {
        if (finished) return;
        try {
          const data = await source.next();
          if (finished) return;
          if (data === null) {
            finished = true;
            detach();
            controller.close();
            return;
          }
          controller.enqueue(data);
        } catch (error) {
          if (finished) return;
          detach();
          release();
          controller.error(error);
        }
      },
      cancel() {
        detach();
        release();
      },
    },
    // Nothing is fetched before the page reads: a body left unread costs no transfer.
    { highWaterMark: 0 },
  );
}

function buildResponse(head: ResponseHead, body: ReadableStream<Uint8Array> | null): Response {
  const headers = new Headers();
  for (const [name, value] of head.headers) {
    try {
      headers.append(name, value);
    } catch {
      // A header the page's Headers cannot hold is left out.
    }
  }
  const inRange = head.status >= 200 && head.status <= 599;
  let response: Response;
  try {
    response = new Response(body, {
      status: inRange ? head.status : 200,
      statusText: head.statusText,
      headers,
    });
  } catch {
    response = new Response(body, { status: inRange ? head.status : 200, headers });
    Object.defineProperty(response, 'statusText', { value: head.statusText });
  }
  if (!inRange) {
    Object.defineProperty(response, 'status', { value: head.status });
    Object.defineProperty(response, 'ok', { value: false });
  }
  Object.defineProperty(response, 'url', { value: head.url });
  return response;
}

/** Limits the shell keeps on its side: for the answer's head, and between two pieces of the body. */
export interface NativeLimits {
  answerMs: number;
  idleMs: number;
}

export async function nativeFetch(
  input: string | URL,
  init?: RequestInit,
  limits?: NativeLimits,
): Promise<Response> {
  const signal = init?.signal ?? undefined;
  if (signal?.aborted) throw cancelledError();

  // A relative URL is resolved against the page; the Request encodes the body like fetch would.
  const url = new URL(input instanceof URL ? input.href : input, globalThis.location?.href);
  const request = new Request(url, { ...init, signal: undefined });
  const buffer = await request.arrayBuffer();
  if (signal?.aborted) throw cancelledError();

  const created = callBridge({
    cmd: 'fetch',
    clientConfig: {
      method: request.method,
      url: request.url,
      headers: mergeHeaders(init?.headers, request.headers),
      data: buffer.byteLength > 0 ? byteList(new Uint8Array(buffer)) : null,
      maxRedirections: init?.redirect === 'manual' ? 0 : null,
      connectTimeout: null,
      answerTimeout: limits?.answerMs ?? null,
      idleTimeout: limits?.idleMs ?? null,
    },
  });
  const rid = readHandle(
    await untilAborted(created, signal, () => {
      // The handle may still arrive; release it then.
      created.then(
        (late) => ignoreRefusal(callBridge({ cmd: 'fetch_cancel', rid: late })),
        () => undefined,
      );
    }),
  );

  const sent = callBridge({ cmd: 'fetch_send', rid });
  const head = readHead(
    await untilAborted(sent, signal, () => {
      ignoreRefusal(callBridge({ cmd: 'fetch_cancel', rid }));
      ignoreRefusal(sent);
    }),
  );

  const hasBody = head.rid !== null && !NO_BODY_STATUSES.has(head.status);
  if (!hasBody && head.rid !== null) ignoreRefusal(callBridge({ cmd: 'fetch_cancel_body', rid: head.rid }));
  if (signal?.aborted) {
    if (head.rid !== null) ignoreRefusal(callBridge({ cmd: 'fetch_cancel_body', rid: head.rid }));
    throw cancelledError();
  }
  return buildResponse(head, hasBody && head.rid !== null ? bodyStream(head.rid, signal) : null);
}
