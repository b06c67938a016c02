import { describe, expect, it, vi } from 'vitest';
import { noteAnswer, noteNetworkFailure } from './connectivity';
import { probeWhileOffline } from './connectivityProbe';

describe('probeWhileOffline', () => {
  it('asks after 1, 2, 4, 4 s while offline and stops at the first answer', async () => {
    const waits: number[] = [];
    let answerAfter = 4;
    const probe = vi.fn(async () => {
      answerAfter -= 1;
      if (answerAfter === 0) noteAnswer();
      else throw new TypeError('Failed to fetch');
    });
    const stop = probeWhileOffline(probe, async (ms) => void waits.push(ms));
    noteNetworkFailure();
    await vi.waitFor(() => expect(probe).toHaveBeenCalledTimes(4));
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(waits).toEqual([1000, 2000, 4000, 4000]);
    expect(probe).toHaveBeenCalledTimes(4);
    stop();
  });

  it('asks nothing while online, nor after it was stopped', async () => {
    const probe = vi.fn(async () => undefined);
    const stop = probeWhileOffline(probe, async () => undefined);
    noteAnswer();
    stop();
    noteNetworkFailure();
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(probe).not.toHaveBeenCalled();
  });
});
