export const LANDING_PATH = '/';
export const LOGIN_PATH = '/login';
export const SIGNUP_PATH = '/signup';
export const FORGOT_PASSWORD_PATH = '/forgot-password';
export const HOME_PATH = '/home';

/** Paths that draw without sign-in and without the frame. */
export const OPEN_PATHS = [LANDING_PATH, LOGIN_PATH, SIGNUP_PATH, FORGOT_PASSWORD_PATH] as const;
