// Where the log-in screen's "Forgot password?" link points.

export const FORGOT_PASSWORD_PATH = '/forgot-password';

export function forgotPasswordHref(typedEmail: string): string {
  const email = typedEmail.trim();
  return email === '' ? FORGOT_PASSWORD_PATH : `${FORGOT_PASSWORD_PATH}?email=${encodeURIComponent(email)}`;
}
