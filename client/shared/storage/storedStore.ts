// The stored-store form, for every store kept in local storage through zustand's `persist`: the
// storage holds the JSON text of `{state, version: 0}`. Entries that are not JSON, not an object,
// of another version or without an object `state` are ignored, and a storage that cannot be
// reached (blocked, full) leaves the store working in memory only.
import type { PersistStorage, StorageValue } from 'zustand/middleware';
import { pageStorage } from './pageStorage';

export const STORED_VERSION = 0;

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** The `state` of a stored entry, or null when the text is not an acceptable entry. */
export function parseStoredEntry(text: string | null): Record<string, unknown> | null {
  if (text === null) return null;
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return null;
  }
  if (!isRecord(parsed)) return null;
  if (typeof parsed.version === 'number' && parsed.version !== STORED_VERSION) return null;
  return isRecord(parsed.state) ? parsed.state : null;
}

/**
 * The `persist` storage of a stored store. The state read back is still untrusted: each store
 * reads it through its own reader in `merge`. Each change that cannot be written leaves a warning
 * in the console; nothing is shown to the listener.
 */
export function storedStoreStorage<S>(getStorage: () => Storage | null = pageStorage): PersistStorage<S> {
  const warn = (name: string, error?: unknown) =>
    console.warn(`Local storage is unavailable; "${name}" is kept in memory only`, error ?? '');
  return {
    getItem(name): StorageValue<S> | null {
      let text: string | null;
      try {
        text = getStorage()?.getItem(name) ?? null;
      } catch {
        return null;
      }
      const state = parseStoredEntry(text);
      return state === null ? null : { state: state as S, version: STORED_VERSION };
    },
    setItem(name, value) {
      try {
        const storage = getStorage();
        if (!storage) return warn(name);
        storage.setItem(name, JSON.stringify({ state: value.state, version: STORED_VERSION }));
      } catch (error) {
        warn(name, error);
      }
    },
    removeItem(name) {
      try {
        getStorage()?.removeItem(name);
      } catch (error) {
        warn(name, error);
      }
    },
  };
}
