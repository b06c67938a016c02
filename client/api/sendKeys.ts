// The idempotency keys of the listener's actions. An action sent again after it failed at the
// network level (its answer may have been lost on the way back) goes with the key it was first
// sent with, so the service does it once; once the service has answered, the next send of the same
// action is a new one and gets a new key.

/** Kept actions at most: the oldest key goes first. */
export const MAX_HELD_KEYS = 64;

function randomKey(): string {
  const bytes = crypto.getRandomValues(new Uint8Array(16));
  return `k_${Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('')}`;
}

export interface SendKeys {
  /** The key for `action` (a text naming exactly what is sent). */
  keyFor(action: string): string;
  /** The service answered `action`: its key is let go. */
  settled(action: string): void;
}

export function createSendKeys(makeKey: () => string = randomKey): SendKeys {
  const held = new Map<string, string>();
  return {
    keyFor(action) {
      const kept = held.get(action);
      if (kept) return kept;
      const key = makeKey();
      held.set(action, key);
      if (held.size > MAX_HELD_KEYS) held.delete(held.keys().next().value as string);
      return key;
    },
    settled(action) {
      held.delete(action);
    },
  };
}

export const sendKeys = createSendKeys();
