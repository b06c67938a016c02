export { BootGate } from './BootGate';
export { LoadingScreen } from './LoadingScreen';
export { SessionProvider, useSession, type SessionProviderProps } from './SessionProvider';
export * from './sessionPaths';
export type { SessionApi, SessionState, SessionStatus, SessionUser, SignupFields } from './sessionTypes';
export {
  registerSessionStore,
  registeredSessionStores,
  resetSessionStores,
  startSessionStores,
  type SessionStore,
} from './storeRegistry';
export { useRedirectWhenSignedIn } from './useRedirectWhenSignedIn';
