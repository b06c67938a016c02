// Reads any thrown value once: a refusal by the service carries its own sentence
// and code; every other failure (network, cancelled, a bug) carries neither.
import { ApiError } from '../../api/ApiError';

export interface ServiceFailure {
  /** The service's message, shown unchanged; empty for failures that are not the service's. */
  serviceMessage: string;
  code: string | undefined;
}

export function readFailure(error: unknown): ServiceFailure {
  if (error instanceof ApiError) {
    return { serviceMessage: error.message, code: typeof error.code === 'string' ? error.code : undefined };
  }
  return { serviceMessage: '', code: undefined };
}

/** The sentence a screen shows: the service's own, else the screen's fallback. */
export function failureMessage(error: unknown, fallback: string): string {
  return readFailure(error).serviceMessage || fallback;
}
