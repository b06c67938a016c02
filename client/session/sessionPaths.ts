import { trimText } from '../shared/text/visibleText';

export const LANDING_PATH = '/';
export const LOGIN_PATH = '/login';
export const SIGNUP_PATH = '/signup';
export const FORGOT_PASSWORD_PATH = '/forgot-password';
export const HOME_PATH = '/home';

/** Paths that draw without sign-in and without the frame. */
export const OPEN_PATHS = [LANDING_PATH, LOGIN_PATH, SIGNUP_PATH, FORGOT_PASSWORD_PATH] as const;

/**
 * The password reset screen with the email filled in. The log-in link leaves the query out for a
 * blank field; the settings page always sends it, empty when the account has no email.
 */
export function forgotPasswordPath(email: string | null | undefined, omitWhenBlank = false): string {
  const trimmed = trimText(email ?? '');
  if (trimmed === '' && omitWhenBlank) return FORGOT_PASSWORD_PATH;
  return `${FORGOT_PASSWORD_PATH}?email=${encodeURIComponent(trimmed)}`;
}
