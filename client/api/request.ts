import type { ApiError } from './ApiError';
import { csrfClearingCookie, readCsrfToken } from './csrfCookie';
import { endpoints } from './endpoints';
import {
  errorForFailedStatus,
  errorForRefusedEnvelope,
  isEmailNotVerified,
  parseReplyText,
  unwrapEnvelope,
  type PagedResult,
} from './envelope';
import { settings } from './settings';
import { transport } from './transport';
import { buildUrl, type Query } from './url';
import { noteAnswer, noteNetworkFailure } from './connectivity';
import { sendKeys } from './sendKeys';

export interface RequestOptions {
  method?: string;
  query?: Query;
  body?: unknown;
  /** Return the parsed reply unchanged instead of unwrapping the envelope. */
  raw?: boolean;
  /** Cancels the request: the page's fetch is aborted, or the shell's request handle cancelled. */
  signal?: AbortSignal;
  /**
   * An action the listener may send again when it fails (a comment, a playlist item): it goes with
   * an idempotency key, the same for every send of the same action until the service answers, so
   * a send whose answer was lost and that is sent again changes nothing twice.
   */
  once?: boolean;
}

export type PagedRequestOptions = Omit<RequestOptions, 'raw'>;

export const REQUESTED_VIA_HEADER = 'x-requested-via';
export const REQUESTED_VIA_VALUE = 'radezuvevad';
export const CSRF_HEADER = 'x-csrf-token';
export const IDEMPOTENCY_HEADER = 'idempotency-key';

let emailNotVerifiedHook: (() => void) | null = null;

/** Sets (or clears, with null) the single global hook called on a 403 `EMAIL_NOT_VERIFIED`. */
export function setEmailNotVerifiedHook(hook: (() => void) | null | undefined): void {
  emailNotVerifiedHook = hook ?? null;
}

function runEmailCheck(error: ApiError): void {
  if (emailNotVerifiedHook && isEmailNotVerified(error.status, error.code)) emailNotVerifiedHook();
}

function pageCookies(): string {
  return typeof document === 'undefined' ? '' : document.cookie;
}

export function requestHeaders(method: string, hasBody: boolean, cookieText: string): Record<string, string> {
  const headers: Record<string, string> = { [REQUESTED_VIA_HEADER]: REQUESTED_VIA_VALUE };
  if (hasBody) headers['Content-Type'] = 'application/json';
  if (method !== 'GET') {
    const token = readCsrfToken(cookieText);
    if (token) headers[CSRF_HEADER] = token;
  }
  return headers;
}

interface Reply {
  status: number;
  parsed: unknown;
}

/** Runs one step of the exchange; a failure that no cancel explains means the service was not reached. */
async function reaching<T>(step: () => Promise<T>, signal: AbortSignal | undefined): Promise<T> {
  try {
    return await step();
  } catch (failure) {
    if (!signal?.aborted) noteNetworkFailure();
    throw failure;
  }
}

async function send(path: string, options: RequestOptions): Promise<Reply> {
  const method = (options.method ?? 'GET').toUpperCase();
  const hasBody = options.body !== undefined;
  const url = buildUrl(path, options.query);
  const body = hasBody ? JSON.stringify(options.body) : undefined;
  const headers = requestHeaders(method, hasBody, pageCookies());
  const action = options.once ? JSON.stringify([method, url, body ?? null]) : null;
  if (action !== null) headers[IDEMPOTENCY_HEADER] = sendKeys.keyFor(action);
  const response = await reaching(
    () => transport(url, { method, headers, body, signal: options.signal }),
    options.signal,
  );
  const text = await reaching(() => response.text(), options.signal);
  noteAnswer();
  if (action !== null) sendKeys.settled(action);
  const parsed = parseReplyText(text);
  if (response.status < 200 || response.status > 299) {
    const error = errorForFailedStatus(response.status, parsed);
    runEmailCheck(error);
    throw error;
  }
  return { status: response.status, parsed };
}

function unwrapOrThrow(reply: Reply): PagedResult<unknown> {
  const refusal = errorForRefusedEnvelope(reply.status, reply.parsed);
  if (refusal) {
    runEmailCheck(refusal);
    throw refusal;
  }
  return unwrapEnvelope(reply.parsed);
}

/** Sends one request and returns the payload (or, with `raw`, the parsed reply). */
export async function apiRequest<T = unknown>(path: string, options: RequestOptions = {}): Promise<T> {
  const reply = await send(path, options);
  if (options.raw) return reply.parsed as T;
  return unwrapOrThrow(reply).result as T;
}

/** Sends one list request and returns the payload with the envelope's pagination. */
export async function apiRequestPaged<T = unknown>(
  path: string,
  options: PagedRequestOptions = {},
): Promise<PagedResult<T>> {
  const reply = await send(path, { ...options, raw: false });
  return unwrapOrThrow(reply) as PagedResult<T>;
}

/** Ends the session at the service and clears the token cookie, whether or not the request succeeded. */
export async function logoutRequest(): Promise<void> {
  try {
    await apiRequest(endpoints.logout, { method: 'POST', raw: true });
  } finally {
    if (typeof document !== 'undefined') {
      document.cookie = csrfClearingCookie(window.location, settings.cookieDomain);
    }
  }
}
