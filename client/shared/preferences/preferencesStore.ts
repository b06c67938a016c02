import { create } from 'zustand';
import { persist } from 'zustand/middleware';
import {
  PREFERENCES_KEY,
  SHELL_LAYOUT_KEY,
  defaultPreferences,
  isCrossfadeSetting,
  mergeStoredPreferences,
  pickStoredPreferences,
  type HourCycle,
  type RepeatMode,
  type StoredPreferences,
} from './preferences';
import { pageStorage } from '../storage/pageStorage';
import { STORED_VERSION, storedStoreStorage } from '../storage/storedStore';

export interface PreferencesState extends StoredPreferences {
  /** Counts layout resets in this run; never stored. */
  layoutEpoch: number;
  setDefaultVolume: (volume: number) => void;
  setShuffle: (on: boolean) => void;
  setRepeat: (mode: RepeatMode) => void;
  setPreloadTracks: (on: boolean) => void;
  setShowClock: (on: boolean) => void;
  setHourCycle: (cycle: HourCycle) => void;
  setLayoutLocked: (locked: boolean) => void;
  setMessageNotifications: (on: boolean) => void;
  setCrossfadeSeconds: (seconds: number) => void;
  /** Forgets the stored frame layout and tells the frame to return to its default sizes. */
  resetLayout: () => void;
}

function removeStoredLayout(): void {
  try {
    pageStorage()?.removeItem(SHELL_LAYOUT_KEY);
  } catch (error) {
    console.warn('Local storage is unavailable; the stored layout could not be removed', error);
  }
}

/** The listener's interface and playback preferences on this machine, independent of the account. */
export const usePreferences = create<PreferencesState>()(
  persist(
    (set) => ({
      ...defaultPreferences,
      layoutEpoch: 0,
      setDefaultVolume: (volume) => {
        if (Number.isFinite(volume)) set({ defaultVolume: Math.min(1, Math.max(0, volume)) });
      },
      setShuffle: (shuffle) => set({ shuffle }),
      setRepeat: (repeat) => set({ repeat }),
      setPreloadTracks: (preloadTracks) => set({ preloadTracks }),
      setShowClock: (showClock) => set({ showClock }),
      setHourCycle: (hourCycle) => set({ hourCycle }),
      setLayoutLocked: (layoutLocked) => set({ layoutLocked }),
      setMessageNotifications: (messageNotifications) => set({ messageNotifications }),
      setCrossfadeSeconds: (seconds) => {
        if (isCrossfadeSetting(seconds)) set({ crossfadeSeconds: seconds });
      },
      resetLayout: () => {
        removeStoredLayout();
        set((state) => ({ layoutEpoch: state.layoutEpoch + 1 }));
      },
    }),
    {
      name: PREFERENCES_KEY,
      version: STORED_VERSION,
      storage: storedStoreStorage<StoredPreferences>(),
      partialize: (state) => pickStoredPreferences(state),
      merge: (stored, current) => mergeStoredPreferences(stored, current),
    },
  ),
);
