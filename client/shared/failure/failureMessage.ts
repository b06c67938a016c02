// How a failure becomes the one short sentence a screen shows. A refusal by the service shows the
// service's own message; a failure the interface raised on purpose (`UserFacingError`, say "Cover
// image is too large") shows its sentence; anything else (no network, the allow-list, a cancelled
// request, a bug) shows the screen's fallback, so raw transport or bridge text never reaches a
// listener.
import { isApiError } from '../../api/ApiError';
import { isBlankText } from '../text/visibleText';

/** A failure whose message is one of the interface's own sentences, fit to show as it is. */
export class UserFacingError extends Error {
  override name = 'UserFacingError';
}

/** A refusal by the service, read once: its sentence and its code; empty for any other failure. */
export interface ServiceFailure {
  serviceMessage: string;
  code: string | undefined;
}

export function readFailure(error: unknown): ServiceFailure {
  if (!isApiError(error)) return { serviceMessage: '', code: undefined };
  return {
    serviceMessage: isBlankText(error.message) ? '' : error.message,
    code: typeof error.code === 'string' ? error.code : undefined,
  };
}

/** The sentence to show for `error`, with `fallback` standing in for failures that carry none. */
export function failureMessage(error: unknown, fallback: string): string {
  if (error instanceof UserFacingError && !isBlankText(error.message)) return error.message;
  return readFailure(error).serviceMessage || fallback;
}
