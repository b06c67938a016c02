// Where the log-in screen's "Forgot password?" link points.
import { FORGOT_PASSWORD_PATH } from '../sessionPaths';

export function forgotPasswordHref(typedEmail: string): string {
  const email = typedEmail.trim();
  return email === '' ? FORGOT_PASSWORD_PATH : `${FORGOT_PASSWORD_PATH}?email=${encodeURIComponent(email)}`;
}
