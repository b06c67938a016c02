// User name rules of the sign-up flow and the reading of the availability reply.
import { trimText } from '../../shared/text/visibleText';

export const USERNAME_MIN = 3;
export const USERNAME_MAX = 30;

export const USERNAME_TOO_SHORT = 'Username must be at least 3 characters';
export const USERNAME_TOO_LONG = 'Username must be at most 30 characters';
export const USERNAME_BAD_CHARACTERS = 'Use letters, numbers, underscores, and periods only';
export const USERNAME_INVALID_FALLBACK = 'Invalid username';
export const USERNAME_CHECK_FAILED = "Couldn't check username";

/** What the field keeps of a typed value: lower case, only a-z, 0-9, "_" and ".". */
export function cleanUsernameInput(typed: string): string {
  return typed.toLowerCase().replace(/[^a-z0-9_.]/g, '');
}

/** The name as it is checked and sent: trimmed, lower case. */
export function normalizeUsername(name: string): string {
  return trimText(name).toLowerCase();
}

/** The first broken rule's message, or null when the name passes. */
export function usernameProblem(name: string): string | null {
  const value = normalizeUsername(name);
  if (value.length < USERNAME_MIN) return USERNAME_TOO_SHORT;
  if (value.length > USERNAME_MAX) return USERNAME_TOO_LONG;
  if (/[^a-z0-9_.]/.test(value)) return USERNAME_BAD_CHARACTERS;
  return null;
}

export type NameCheck =
  | { state: 'idle' }
  | { state: 'checking' }
  | { state: 'available' }
  | { state: 'taken' }
  | { state: 'invalid'; message: string };

/** Turns the service's availability reply into a check state. */
export function readAvailability(reply: unknown): NameCheck {
  const record = reply !== null && typeof reply === 'object' ? (reply as Record<string, unknown>) : {};
  if (record.available === true) return { state: 'available' };
  if (record.reason === 'invalid') {
    const message =
      typeof record.message === 'string' && record.message !== ''
        ? record.message
        : USERNAME_INVALID_FALLBACK;
    return { state: 'invalid', message };
  }
  return { state: 'taken' };
}

/** The state a changed name starts in before (or instead of) asking the service. */
export function localNameCheck(name: string): NameCheck {
  if (normalizeUsername(name) === '') return { state: 'idle' };
  const problem = usernameProblem(name);
  if (problem) return { state: 'invalid', message: problem };
  return { state: 'checking' };
}
