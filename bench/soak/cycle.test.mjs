import { describe, expect, it } from 'vitest';
import { TargetLost, runCycle } from './cycle.mjs';

/** A target that answers every step but those named in `answers`, which answer as given. */
function fakeTarget(answers) {
  const ran = [];
  return {
    ran,
    async run(step) {
      ran.push(step);
      const answer = answers[step];
      if (typeof answer === 'function') return answer();
      return answer ?? { ok: true, note: 'done' };
    },
  };
}
const cycleOptions = {
  index: 0,
  name: 'test',
  other: { conversationId: 'cnv_1', say: async () => undefined },
  account: { email: 'a@b.c', password: 'x' },
  signOut: false,
};

describe('one soak cycle', () => {
  it('reports the steps that failed and runs the rest', async () => {
    const target = fakeTarget({
      browseFeed: { ok: false, note: 'timed out waiting for the next post' },
      menus: () => Promise.reject(new Error('no such window')),
    });
    const failed = await runCycle(target, cycleOptions);
    expect(failed).toEqual([
      'browseFeed: timed out waiting for the next post',
      'menus: the driver failed: no such window',
    ]);
    expect(target.ran.at(-1)).toBe('rest');
  });

  it('ends at a step the driver got no answer for: the target is lost', async () => {
    const target = fakeTarget({
      browseFeed: () =>
        Promise.reject(new DOMException('The operation was aborted due to timeout', 'TimeoutError')),
    });
    const cycle = runCycle(target, cycleOptions);
    await expect(cycle).rejects.toBeInstanceOf(TargetLost);
    await expect(cycle).rejects.toThrow(/browseFeed: the driver got no answer/);
    expect(target.ran.at(-1)).toBe('browseFeed');
  });
});
