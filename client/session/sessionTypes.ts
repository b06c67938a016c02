export type SessionStatus = 'loading' | 'signedIn' | 'signedOut';

/** The signed-in user as the service sends it; screens read `id`, `email` and `avatarUrl`. */
export interface SessionUser {
  id: string;
  email?: string;
  username?: string;
  displayName?: string;
  avatarUrl?: string | null;
  profileType?: string;
  [field: string]: unknown;
}

export interface SessionState {
  status: SessionStatus;
  user: SessionUser | null;
  emailVerified: boolean;
}

export interface SignupFields {
  email: string;
  password: string;
  username: string;
  profileType: string;
  choseAvatar: boolean;
  [field: string]: unknown;
}

/** An avatar upload ticket handed out by the sign-up reply. */
export type AvatarUploadTicket = Record<string, unknown>;

export type AvatarUploader = (picture: Blob, ticket: AvatarUploadTicket) => Promise<unknown>;

export interface SessionApi extends SessionState {
  refresh: () => Promise<void>;
  login: (email: string, password: string) => Promise<void>;
  signup: (fields: SignupFields, picture?: Blob | null) => Promise<void>;
  logout: () => Promise<void>;
  markEmailVerified: () => void;
}

export const signedOutState: SessionState = { status: 'signedOut', user: null, emailVerified: false };
