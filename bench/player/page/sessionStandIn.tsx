import type { ReactNode } from 'react';
import type { SessionApi } from '../../../client/session/sessionTypes';

const listener: SessionApi = {
  status: 'signedIn',
  user: { id: 'bench-listener', email: 'bench@velko.local', username: 'bench', avatarUrl: null },
  emailVerified: true,
  refresh: async () => undefined,
  login: async () => undefined,
  signup: async () => undefined,
  logout: async () => undefined,
  markEmailVerified: () => undefined,
};

export function useSession(): SessionApi {
  return listener;
}

export function SessionProvider({ children }: { children: ReactNode }) {
  return <>{children}</>;
}
