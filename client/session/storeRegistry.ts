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
  each((store) => store.reset(), 'reset');
}

export function startSessionStores(userId: string): void {
  each((store) => store.start?.(userId), 'start');
}

export function registeredSessionStores(): string[] {
  return [...stores.keys()];
}
