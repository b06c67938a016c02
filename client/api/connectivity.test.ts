import { beforeEach, describe, expect, it } from 'vitest';
import {
  connectivity,
  INITIAL_CONNECTIVITY,
  noteAnswer,
  noteChannel,
  noteNetworkFailure,
  onRegained,
} from './connectivity';

beforeEach(() => connectivity.setState({ ...INITIAL_CONNECTIVITY }));

const steps = {
  answer: noteAnswer,
  failure: noteNetworkFailure,
  open: () => noteChannel(true),
  close: () => noteChannel(false),
};
type Step = keyof typeof steps;

describe('connectivity', () => {
  it.each<[string, Step[], { offline: boolean; regained: number }]>([
    ['a failure with the channel down is offline', ['failure'], { offline: true, regained: 0 }],
    ['a failure while the channel is open is not', ['open', 'failure'], { offline: false, regained: 0 }],
    [
      'the channel closing after a failure makes it offline',
      ['open', 'failure', 'close'],
      { offline: true, regained: 0 },
    ],
    ['the first answer ends it', ['failure', 'failure', 'answer'], { offline: false, regained: 1 }],
    ['the channel opening ends it', ['failure', 'open'], { offline: false, regained: 1 }],
    [
      'answers without an outage regain nothing',
      ['answer', 'open', 'close', 'answer'],
      { offline: false, regained: 0 },
    ],
    ['two outages regain twice', ['failure', 'answer', 'failure', 'open'], { offline: false, regained: 2 }],
  ])('%s', (_, sequence, expected) => {
    for (const step of sequence) steps[step]();
    expect(connectivity.getState()).toMatchObject(expected);
  });

  it('tells its listeners each time the connection comes back, and only then', () => {
    let heard = 0;
    const stop = onRegained(() => (heard += 1));
    noteNetworkFailure();
    noteNetworkFailure();
    noteAnswer();
    noteAnswer();
    expect(heard).toBe(1);
    stop();
    noteNetworkFailure();
    noteAnswer();
    expect(heard).toBe(1);
  });
});
