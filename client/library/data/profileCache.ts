// The signed-in listener's own profile, kept between screens and across restarts.
import { create } from 'zustand';
import { persist } from 'zustand/middleware';
import { EMAIL_NOT_VERIFIED } from '../../api/ApiError';
import { failureMessage, readFailure } from '../../shared/failure/failureMessage';
import { registerSessionStore } from '../../session/storeRegistry';
import { readOwnProfile, type OwnProfile } from '../records/ownProfile';
import { asFields, optionalNumber } from '../../shared/records/readValues';
import { fetchOwnProfile } from '../service/profileRequests';
import { isFresh, OWN_PROFILE_FRESH_MS } from './limits';
import { LOAD_PROFILE_FAILED, VERIFY_EMAIL_FIRST } from './messages';
import { keepIfSame } from '../../shared/records/sameValue';
import { createRequestScope, DROPPED } from '../../shared/requests/requestScope';
import { pageStorage } from '../../shared/storage/pageStorage';
import { storedStoreStorage, STORED_VERSION } from '../../shared/storage/storedStore';

export const PROFILE_CACHE_KEY = 'velko-profile-cache';

export interface ProfileCacheState {
  me: OwnProfile | null;
  meLoadedAt: number | null;
  isInitialLoading: boolean;
  isRefreshing: boolean;
  error: string | null;
}

export interface ProfileCacheActions {
  loadMe(force?: boolean): Promise<void>;
  reset(): void;
}

export type ProfileCache = ProfileCacheState & ProfileCacheActions;

type KeptProfileFields = Pick<ProfileCacheState, 'me' | 'meLoadedAt'>;

export const initialProfileCacheState: ProfileCacheState = Object.freeze({
  me: null,
  meLoadedAt: null,
  isInitialLoading: false,
  isRefreshing: false,
  error: null,
});

export interface ProfileCacheDeps {
  fetchMe(signal?: AbortSignal): Promise<OwnProfile>;
  now(): number;
  storage(): Storage | null;
}

const serviceDeps: ProfileCacheDeps = {
  fetchMe: fetchOwnProfile,
  now: () => Date.now(),
  storage: pageStorage,
};

/** The sentence stored when the own profile cannot be loaded. */
export function profileFailureMessage(error: unknown): string {
  return readFailure(error).code === EMAIL_NOT_VERIFIED
    ? VERIFY_EMAIL_FIRST
    : failureMessage(error, LOAD_PROFILE_FAILED);
}

function readKeptProfileFields(stored: unknown): KeptProfileFields {
  const fields = asFields(stored);
  return { me: readOwnProfile(fields?.me), meLoadedAt: optionalNumber(fields?.meLoadedAt) };
}

export function createProfileCache(deps: ProfileCacheDeps = serviceDeps) {
  return create<ProfileCache>()(
    persist<ProfileCache, [], [], KeptProfileFields>(
      (set, get) => {
        // Ended by `reset`, so that an answer for the previous listener is dropped.
        const requests = createRequestScope();
        return {
          ...initialProfileCacheState,

          async loadMe(force = false) {
            const state = get();
            if (state.isInitialLoading || state.isRefreshing) return;
            if (!force && state.me && isFresh(state.meLoadedAt, OWN_PROFILE_FRESH_MS, deps.now())) return;
            const held = state.me !== null;
            set({ isRefreshing: held, isInitialLoading: !held, error: null });
            const settled = { isInitialLoading: false, isRefreshing: false };
            try {
              const user = await requests.latest('me', (signal) => deps.fetchMe(signal));
              if (user === DROPPED) return;
              set((latest) => ({
                ...settled,
                me: latest.me ? keepIfSame(latest.me, user) : user,
                meLoadedAt: deps.now(),
                error: null,
              }));
            } catch (error) {
              set({ ...settled, error: profileFailureMessage(error) });
            }
          },

          reset() {
            requests.reset();
            set({ ...initialProfileCacheState });
          },
        };
      },
      {
        name: PROFILE_CACHE_KEY,
        version: STORED_VERSION,
        storage: storedStoreStorage<KeptProfileFields>(deps.storage),
        partialize: (state) => ({ me: state.me, meLoadedAt: state.meLoadedAt }),
        merge: (stored, initial) => ({ ...initial, ...readKeptProfileFields(stored) }),
      },
    ),
  );
}

export const useProfileCache = createProfileCache();

registerSessionStore('profileCache', { reset: () => useProfileCache.getState().reset() });
