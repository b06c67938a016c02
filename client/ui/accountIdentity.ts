import { trimText } from '../shared/text/visibleText';

export interface AccountIdentityInput {
  displayName?: string | null;
  username?: string | null;
  email?: string | null;
}

function filled(value: string | null | undefined): string | undefined {
  const trimmed = trimText(value ?? '');
  return trimmed ? trimmed : undefined;
}

/** The letter the account button shows without an avatar. */
export function accountInitial({ username, email }: AccountIdentityInput): string {
  const source = filled(username) ?? filled(email);
  return source ? (Array.from(source)[0] ?? '?').toUpperCase() : '?';
}

/** The name at the top of the account menu. */
export function accountName({ displayName, username, email }: AccountIdentityInput): string {
  return filled(displayName) ?? filled(username) ?? filled(email) ?? 'Account';
}
