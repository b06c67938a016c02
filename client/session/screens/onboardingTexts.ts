// Titles and fallback sentences of the open screens, in one place.

export const TITLES = {
  landing: 'Velko Music',
  login: 'Log in · Velko Music',
  forgotPassword: 'Reset password · Velko Music',
  signup: 'Sign up · Velko Music',
  verifyEmail: 'Verify email · Velko Music',
} as const;

export const LOGIN_FALLBACK = 'Couldnt log you in — try again';
export const RESET_FALLBACK = 'Couldnt send reset link — try again';
