import { describe, expect, it } from 'vitest';
import { createSendKeys, MAX_HELD_KEYS } from './sendKeys';

describe('send keys', () => {
  it('keeps a key per action until it is settled, and forgets the oldest past the limit', () => {
    let made = 0;
    const keys = createSendKeys(() => `k${(made += 1)}`);
    expect(keys.keyFor('a')).toBe('k1');
    expect(keys.keyFor('b')).toBe('k2');
    expect(keys.keyFor('a')).toBe('k1');
    keys.settled('a');
    expect(keys.keyFor('a')).toBe('k3');
    for (let i = 0; i < MAX_HELD_KEYS; i += 1) keys.keyFor(`other ${i}`);
    // 'b' was the oldest held action.
    expect(keys.keyFor('b')).not.toBe('k2');
  });
});
