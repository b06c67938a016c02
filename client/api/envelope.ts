import { ApiError, EMAIL_NOT_VERIFIED } from './ApiError';

export interface Pagination {
  nextCursor: string | null;
  hasMore: boolean;
}

export interface PagedResult<T> {
  result: T;
  pagination: Pagination | null;
}

/** Empty text and text that is not JSON both read as nothing. */
export function parseReplyText(text: string): unknown {
  if (text === '') return undefined;
  try {
    return JSON.parse(text) as unknown;
  } catch {
    return undefined;
  }
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function errorPart(parsed: unknown): Record<string, unknown> | undefined {
  if (!isRecord(parsed)) return undefined;
  return isRecord(parsed.error) ? parsed.error : undefined;
}

function nonEmptyText(value: unknown): string | undefined {
  return typeof value === 'string' && value !== '' ? value : undefined;
}

function codeOf(error: Record<string, unknown> | undefined): string | undefined {
  const code = error?.code;
  return typeof code === 'string' ? code : undefined;
}

export function isEmailNotVerified(status: number, code: string | undefined): boolean {
  return status === 403 && code === EMAIL_NOT_VERIFIED;
}

/** The error for a reply whose status lies outside the 200 range. */
export function errorForFailedStatus(status: number, parsed: unknown): ApiError {
  const error = errorPart(parsed);
  let message = nonEmptyText(error?.message);
  if (message === undefined && isRecord(parsed)) {
    const member = parsed.error;
    // A bare error member is shown as text; an object without a message has no text to show.
    if (typeof member === 'string' || typeof member === 'number' || typeof member === 'boolean') {
      message = String(member);
    }
  }
  return new ApiError(message || `Request failed (${status})`, status, codeOf(error), error?.details);
}

/** The error for an envelope that says `success: false`, or null when the envelope is not a refusal. */
export function errorForRefusedEnvelope(status: number, parsed: unknown): ApiError | null {
  if (!isRecord(parsed) || !('success' in parsed) || parsed.success !== false) return null;
  const error = errorPart(parsed);
  return new ApiError(
    nonEmptyText(error?.message) ?? 'Request failed',
    status,
    codeOf(error),
    error?.details,
  );
}

function readPagination(parsed: Record<string, unknown>): Pagination | null {
  const metadata = parsed.metadata;
  if (!isRecord(metadata) || !isRecord(metadata.pagination)) return null;
  const { nextCursor, hasMore } = metadata.pagination;
  return {
    nextCursor: typeof nextCursor === 'string' ? nextCursor : null,
    hasMore: hasMore === true,
  };
}

/** Unwraps a successful reply: an envelope gives its `result`, anything else comes back unchanged. */
export function unwrapEnvelope(parsed: unknown): PagedResult<unknown> {
  if (isRecord(parsed) && 'success' in parsed) {
    return { result: parsed.result, pagination: readPagination(parsed) };
  }
  return { result: parsed, pagination: null };
}
