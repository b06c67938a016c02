import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
} from 'react';
import { endpoints } from '../api/endpoints';
import { apiRequest, logoutRequest, setEmailNotVerifiedHook } from '../api/request';
import { createRequestScope, DROPPED } from '../shared/requests/requestScope';
import { untilReached } from '../shared/requests/untilReached';
import { avatarTicketOf, readSessionReply } from './sessionReply';
import { resetSessionStores, startSessionStores } from './storeRegistry';
import {
  signedOutState,
  type AvatarUploader,
  type SessionApi,
  type SessionState,
  type SignupFields,
} from './sessionTypes';

const SessionContext = createContext<SessionApi | null>(null);

const initialState: SessionState = { status: 'loading', user: null, emailVerified: false };

export interface SessionProviderProps {
  children?: ReactNode;
  /** Uploads the sign-up picture with the ticket of the sign-up reply. */
  uploadAvatar?: AvatarUploader;
}

/** Holds who is signed in for the whole interface; asks the service once at start. */
export function SessionProvider({ children, uploadAvatar }: SessionProviderProps) {
  const [state, setState] = useState<SessionState>(initialState);
  // Only the newest session check counts, and a log-out ends any check still running: an
  // older answer must never sign the listener back in or out.
  const [checks] = useState(createRequestScope);

  const refresh = useCallback(async () => {
    let next: SessionState | null = null;
    try {
      // A check that reaches no service says nothing of the session: it is asked again until it
      // is answered, and the screen waits.
      const reply = await checks.latest('', (signal) =>
        untilReached(() => apiRequest(endpoints.session, { signal }), { signal }),
      );
      if (reply === DROPPED) return;
      next = readSessionReply(reply);
    } catch {
      // Any refusal of the session check counts as signed out, silently.
    }
    if (next?.user) {
      setState(next);
      startSessionStores(next.user.id);
    } else {
      resetSessionStores();
      setState(signedOutState);
    }
  }, [checks]);

  const login = useCallback(
    async (email: string, password: string) => {
      await apiRequest(endpoints.loginEmailWeb, { method: 'POST', body: { email, password } });
      await refresh();
    },
    [refresh],
  );

  const signup = useCallback(
    async (fields: SignupFields, picture?: Blob | null) => {
      const reply = await apiRequest(endpoints.signupEmailWeb, { method: 'POST', body: fields });
      const ticket = avatarTicketOf(reply);
      if (picture && ticket && uploadAvatar) {
        try {
          await uploadAvatar(picture, ticket);
        } catch {
          // The account exists; a failed picture upload does not undo the sign-up.
        }
      }
      await refresh();
      setState((current) => ({ ...current, emailVerified: false }));
    },
    [refresh, uploadAvatar],
  );

  const logout = useCallback(async () => {
    checks.end();
    try {
      await logoutRequest();
    } finally {
      resetSessionStores();
      setState(signedOutState);
    }
  }, [checks]);

  const markEmailVerified = useCallback(() => {
    setState((current) => ({ ...current, emailVerified: true }));
  }, []);

  useEffect(() => {
    setEmailNotVerifiedHook(() => setState((current) => ({ ...current, emailVerified: false })));
    return () => setEmailNotVerifiedHook(null);
  }, []);

  const started = useRef(false);
  useEffect(() => {
    if (started.current) return;
    started.current = true;
    void refresh();
  }, [refresh]);

  const value = useMemo<SessionApi>(
    () => ({ ...state, refresh, login, signup, logout, markEmailVerified }),
    [state, refresh, login, signup, logout, markEmailVerified],
  );

  return <SessionContext.Provider value={value}>{children}</SessionContext.Provider>;
}

/** The session state; only valid below {@link SessionProvider}. */
export function useSession(): SessionApi {
  const session = useContext(SessionContext);
  if (!session) throw new Error('useSession must be used inside SessionProvider');
  return session;
}
