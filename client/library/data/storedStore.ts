// The stored-store form: local storage holds the JSON text of `{state, version: 0}`.
// Entries that are not JSON, not an object or of another version are ignored, and a storage
// that throws (blocked, full) leaves the store working in memory only.
import type { PersistStorage, StorageValue } from 'zustand/middleware';

export const STORED_VERSION = 0;

export function pageStorage(): Storage | null {
  try {
    return typeof window === 'undefined' ? null : window.localStorage;
  } catch {
    return null;
  }
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** The `state` of a stored entry, or null when the text is not an acceptable entry. */
export function parseStoredEntry(text: string | null): unknown {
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

export function storedStoreStorage<S>(storage: () => Storage | null = pageStorage): PersistStorage<S> {
  return {
    getItem(name): StorageValue<S> | null {
      let text: string | null;
      try {
        text = storage()?.getItem(name) ?? null;
      } catch {
        return null;
      }
      const state = parseStoredEntry(text);
      // The state is still untrusted here; each store reads it through its own reader when merging.
      return state === null ? null : { state: state as S, version: STORED_VERSION };
    },
    setItem(name, value) {
      try {
        storage()?.setItem(name, JSON.stringify(value));
      } catch {
        // A full or blocked storage only costs the copy kept for the next start.
      }
    },
    removeItem(name) {
      try {
        storage()?.removeItem(name);
      } catch {
        // Same as above.
      }
    },
  };
}
