import { describe, expect, it } from 'vitest';
import { createRequestScope, DROPPED } from './requestScope';

/** A request that settles when the test says so, and records whether it was aborted. */
function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((yes, no) => {
    resolve = yes;
    reject = no;
  });
  let signal: AbortSignal | undefined;
  const request = (given: AbortSignal) => {
    signal = given;
    return promise;
  };
  return { request, resolve, reject, aborted: () => signal?.aborted ?? false };
}

describe('createRequestScope().latest', () => {
  it('answers a lone request', async () => {
    const scope = createRequestScope();
    await expect(scope.latest('a', async () => 7)).resolves.toBe(7);
  });

  it('drops the earlier answer of a key once a newer turn started, and aborts it', async () => {
    const scope = createRequestScope();
    const first = deferred<string>();
    const second = deferred<string>();
    const early = scope.latest('q', first.request);
    const late = scope.latest('q', second.request);
    expect(first.aborted()).toBe(true);
    second.resolve('beta');
    first.resolve('alpha');
    await expect(late).resolves.toBe('beta');
    await expect(early).resolves.toBe(DROPPED);
  });

  it('keeps turns of different keys apart', async () => {
    const scope = createRequestScope();
    const a = deferred<string>();
    const b = deferred<string>();
    const forA = scope.latest('a', a.request);
    const forB = scope.latest('b', b.request);
    a.resolve('A');
    b.resolve('B');
    await expect(forA).resolves.toBe('A');
    await expect(forB).resolves.toBe('B');
  });

  it('drops answers and failures of turns a reset ended, and counts the reset', async () => {
    const scope = createRequestScope();
    const answered = deferred<string>();
    const failing = deferred<string>();
    const one = scope.latest('x', answered.request);
    const two = scope.latest('y', failing.request);
    scope.reset();
    expect(scope.generation).toBe(1);
    expect(answered.aborted()).toBe(true);
    answered.resolve('stale');
    failing.reject(new Error('offline'));
    await expect(one).resolves.toBe(DROPPED);
    await expect(two).resolves.toBe(DROPPED);
  });

  it('throws the failure of a current turn', async () => {
    const scope = createRequestScope();
    await expect(
      scope.latest('x', async () => {
        throw new Error('offline');
      }),
    ).rejects.toThrow('offline');
  });

  it('a turn begun after a reset counts again', async () => {
    const scope = createRequestScope();
    scope.reset();
    await expect(scope.latest('x', async () => 'fresh')).resolves.toBe('fresh');
  });

  it('a finished turn is not aborted by the next one', async () => {
    const scope = createRequestScope();
    let firstSignal: AbortSignal | undefined;
    await scope.latest('x', async (signal) => {
      firstSignal = signal;
    });
    await scope.latest('x', async () => undefined);
    expect(firstSignal?.aborted).toBe(false);
  });
});

describe('createRequestScope().begin', () => {
  it('is current until a newer turn of the key, an end, or a reset', () => {
    const scope = createRequestScope();
    const first = scope.begin();
    expect(first.isCurrent()).toBe(true);
    const second = scope.begin();
    expect([first.isCurrent(), first.signal.aborted, second.isCurrent()]).toEqual([false, true, true]);
    scope.end();
    expect([second.isCurrent(), second.signal.aborted]).toEqual([false, true]);
    const third = scope.begin('other');
    scope.reset();
    expect(third.isCurrent()).toBe(false);
  });
});

describe('a closed scope', () => {
  it('ends what runs and starts nothing until opened again', async () => {
    const scope = createRequestScope();
    const running = deferred<string>();
    const early = scope.latest('q', running.request);
    scope.close();
    expect(running.aborted()).toBe(true);
    let sent = false;
    const late = scope.latest('q', async () => {
      sent = true;
      return 'late';
    });
    const turn = scope.begin('step');
    running.resolve('early');
    await expect(early).resolves.toBe(DROPPED);
    await expect(late).resolves.toBe(DROPPED);
    expect(sent).toBe(false);
    expect(turn.signal.aborted).toBe(true);
    expect(turn.isCurrent()).toBe(false);
    scope.open();
    await expect(scope.latest('q', async () => 'again')).resolves.toBe('again');
  });
});
