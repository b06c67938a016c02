// The sign-up flow's steps, roles, creating messages and timings.

export const SIGNUP_STEPS = [
  'emailPassword',
  'dateOfBirth',
  'username',
  'role',
  'avatar',
  'terms',
  'creating',
] as const;
export type SignupStep = (typeof SIGNUP_STEPS)[number];

/** Steps counted by the progress bar (all but `creating`). */
export const COUNTED_STEPS = 6;

/** Fraction of the progress bar: full while creating, else the step's position of six. */
export function signupProgress(step: SignupStep): number {
  if (step === 'creating') return 1;
  return (SIGNUP_STEPS.indexOf(step) + 1) / COUNTED_STEPS;
}

/** The step Back returns to; null on the first step (Back then leaves the flow). */
export function previousStep(step: SignupStep): SignupStep | null {
  const index = SIGNUP_STEPS.indexOf(step);
  return index <= 0 ? null : (SIGNUP_STEPS[index - 1] ?? null);
}

export function nextStep(step: SignupStep): SignupStep {
  const index = SIGNUP_STEPS.indexOf(step);
  return SIGNUP_STEPS[index + 1] ?? 'creating';
}

export type ProfileRole = 'user' | 'artist' | 'producer' | 'dj';

export const ROLES: ReadonlyArray<{ value: ProfileRole; label: string; subtitle: string }> = [
  { value: 'user', label: 'User', subtitle: 'Listen, post, and make playlists' },
  { value: 'artist', label: 'Artist', subtitle: 'Share your own music' },
  { value: 'producer', label: 'Producer', subtitle: 'Create, produce, and collaborate' },
  { value: 'dj', label: 'DJ', subtitle: 'Curate tracks, mixes, and sets' },
];

export const CREATING_MESSAGES = ['Setting up your profile', 'Tuning your feed', 'Welcome to Velko'] as const;

/** Pause between two creating messages; the account request follows the last one. */
export const CREATING_MESSAGE_MS = 900;
export const USERNAME_CHECK_DELAY_MS = 350;

export const PASSWORD_HINT = 'Use at least 8 characters with one uppercase letter and one number.';
export const EMAIL_HINT = 'Enter a valid email address.';
export const AGE_HINT = 'You must be at least 13 to use Velko Music.';
export const SIGNUP_FALLBACK = 'Couldnt create your account — try again';
