import { describe, expect, it } from 'vitest';
import { ApiError } from '../../api/ApiError';
import { failureMessage, readFailure, UserFacingError } from './failureMessage';

const FALLBACK = 'Couldnt load track';

describe('failureMessage', () => {
  it.each([
    [
      'a refusal by the service shows its own sentence',
      new ApiError('Track not found', 404),
      'Track not found',
    ],
    ['a refusal with a blank sentence shows the fallback', new ApiError('  ', 500), FALLBACK],
    [
      'an own sentence of the interface shows as it is',
      new UserFacingError('Cover image is too large'),
      'Cover image is too large',
    ],
    ["the page's network failure never shows", new TypeError('Failed to fetch'), FALLBACK],
    ['a bridge refusal never shows', new Error('Host not allowed: evil.example'), FALLBACK],
    ['a cancelled request never shows', new DOMException('Request cancelled', 'AbortError'), FALLBACK],
    ['a thrown text never shows', 'boom', FALLBACK],
    ['nothing at all', undefined, FALLBACK],
  ])('%s', (_, error, shown) => {
    expect(failureMessage(error, FALLBACK)).toBe(shown);
  });
});

describe('readFailure', () => {
  it('reads the code of a refusal and nothing of other failures', () => {
    expect(readFailure(new ApiError('Slow down', 429, 'EMAIL_VERIFY_COOLDOWN'))).toEqual({
      serviceMessage: 'Slow down',
      code: 'EMAIL_VERIFY_COOLDOWN',
    });
    expect(readFailure(new Error('x'))).toEqual({ serviceMessage: '', code: undefined });
  });
});
