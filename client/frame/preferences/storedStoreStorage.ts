import type { PersistStorage, StorageValue } from 'zustand/middleware';

export const STORED_STORE_VERSION = 0;

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/**
 * Reads a stored-store entry (`{state, version: 0}` as JSON text). Text that is not JSON, a version
 * that is a number other than 0, or a `state` that is not an object all read as no entry.
 */
export function parseStoredStore(text: string | null): Record<string, unknown> | null {
  if (text === null) return null;
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return null;
  }
  if (!isRecord(parsed)) return null;
  if (typeof parsed.version === 'number' && parsed.version !== STORED_STORE_VERSION) return null;
  return isRecord(parsed.state) ? parsed.state : null;
}

function localStorageOrNull(): Storage | null {
  try {
    return typeof window === 'undefined' ? null : window.localStorage;
  } catch {
    return null;
  }
}

/**
 * Persistence in the stored-store form over the page's local storage. When the storage cannot be
 * reached the store keeps working in memory and each write leaves a warning in the console.
 */
export function storedStoreStorage<S>(
  getStorage: () => Storage | null = localStorageOrNull,
): PersistStorage<S> {
  const warn = (name: string, error?: unknown) =>
    console.warn(`Local storage is unavailable; "${name}" is kept in memory only`, error ?? '');
  return {
    getItem: (name) => {
      try {
        const state = parseStoredStore(getStorage()?.getItem(name) ?? null);
        return state ? ({ state, version: STORED_STORE_VERSION } as StorageValue<S>) : null;
      } catch {
        return null;
      }
    },
    setItem: (name, value) => {
      try {
        const storage = getStorage();
        if (!storage) return warn(name);
        storage.setItem(name, JSON.stringify({ state: value.state, version: STORED_STORE_VERSION }));
      } catch (error) {
        warn(name, error);
      }
    },
    removeItem: (name) => {
      try {
        getStorage()?.removeItem(name);
      } catch (error) {
        warn(name, error);
      }
    },
  };
}
