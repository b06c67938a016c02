/** The page's local storage, or null where reaching it throws (blocked storage, sandboxed frames). */
export function pageStorage(): Storage | null {
  try {
    return typeof window === 'undefined' ? null : window.localStorage;
  } catch {
    return null;
  }
}
