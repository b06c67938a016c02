/**
 * The long-lived stores that follow the sign-in: each registers how to empty itself at sign-out and,
 * if it needs to, how to start for a signed-in listener. Stores join by registering when their module
 * loads; the session state calls whatever is registered.
 */

export interface SessionStore {
  /** Empties the store (sign-out, or a failed session check). */
  reset: () => void;
  /** Starts the store for the signed-in listener (after each successful session check). */
  start?: (userId: string) => void;
}

const stores = new Map<string, SessionStore>();
/** The listener the stores were last started for, until the next reset. */
let startedFor: string | null = null;

/** Registers a store under a unique name (registering the same name again replaces it). */
export function registerSessionStore(name: string, store: SessionStore): () => void {
  stores.set(name, store);
  return () => {
    if (stores.get(name) === store) stores.delete(name);
  };
}

function each(action: (store: SessionStore) => void, what: string): void {
  for (const [name, store] of stores) {
    try {
      action(store);
    } catch (error) {
      // One store failing must not keep the others from following the sign-in.
      console.error(`Session store "${name}" failed to ${what}`, error);
    }
  }
}

export function resetSessionStores(): void {
  startedFor = null;
  each((store) => store.reset(), 'reset');
}

/**
 * Starts the stores for the signed-in listener. A session check that answers with another listener
 * than the one the stores hold empties them first, so nothing of the previous listener stays.
 */
export function startSessionStores(userId: string): void {
  if (startedFor !== null && startedFor !== userId) resetSessionStores();
  startedFor = userId;
  each((store) => store.start?.(userId), 'start');
}

export function registeredSessionStores(): string[] {
  return [...stores.keys()];
}
