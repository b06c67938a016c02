// The sentence a failed load stores: the service's own message, else the caller's fallback.
import { isApiError } from '../../api/ApiError';

export function failureMessage(error: unknown, fallback: string): string {
  return isApiError(error) ? error.message : fallback;
}

/** The failure's own message whatever its kind, else the fallback. */
export function ownMessage(error: unknown, fallback: string): string {
  return error instanceof Error && error.message !== '' ? error.message : fallback;
}
