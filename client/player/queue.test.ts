import { describe, expect, it } from 'vitest';
import { makePlayerTrack, type PlayerTrack, type RepeatMode } from './playerTrack';
import {
  advance,
  EMPTY_QUEUE_STATE,
  jumpTo,
  previous,
  shuffled,
  startQueue,
  startTrack,
  type QueueState,
  type RandomSource,
} from './queue';

const track = (id: string, playable = true): PlayerTrack =>
  makePlayerTrack({ id, name: `Track ${id}`, previewUrl: playable ? `/media/${id}.mp3` : '' });
const ids = (list: readonly PlayerTrack[]) => list.map((t) => t.id);
const five = ['1', '2', '3', '4', '5'].map((id) => track(id));

/** Replays a fixed list of draws, so a shuffle is predictable. */
function scripted(draws: number[]): RandomSource {
  let i = 0;
  return () => draws[i++ % draws.length] as number;
}
const alwaysZero: RandomSource = () => 0;
const neverCalled: RandomSource = () => {
  throw new Error('shuffle was not expected');
};

describe('shuffled (Fisher–Yates over a copy)', () => {
  it.each([
    // With j always 0: i=3 swaps 3<->0, i=2 swaps 2<->0, i=1 swaps 1<->0.
    { draws: [0], expected: ['b', 'c', 'd', 'a'] },
    // j = i every time: nothing moves.
    { draws: [0.99], expected: ['a', 'b', 'c', 'd'] },
    // i=3 -> j=floor(0.5*4)=2, i=2 -> j=floor(0.5*3)=1, i=1 -> j=floor(0.5*2)=1.
    { draws: [0.5], expected: ['a', 'd', 'b', 'c'] },
  ])('draws $draws give $expected', ({ draws, expected }) => {
    const input = ['a', 'b', 'c', 'd'];
    expect(shuffled(input, scripted(draws))).toEqual(expected);
    expect(input).toEqual(['a', 'b', 'c', 'd']);
  });

  it('is a permutation for any source of draws', () => {
    const input = Array.from({ length: 20 }, (_, i) => i);
    const out = shuffled(input, Math.random);
    expect([...out].sort((a, b) => a - b)).toEqual(input);
  });
});

describe('startQueue', () => {
  it.each([
    { name: 'shuffle off from index 2', start: 2, current: '3', queue: ['4', '5'] },
    { name: 'index below 0 clamps to first', start: -4, current: '1', queue: ['2', '3', '4', '5'] },
    { name: 'index past the end clamps to last', start: 99, current: '5', queue: [] },
    { name: 'no index starts at 0', start: undefined, current: '1', queue: ['2', '3', '4', '5'] },
  ])('$name', ({ start, current, queue }) => {
    const step = startQueue(EMPTY_QUEUE_STATE, five, { startIndex: start }, false, neverCalled);
    expect(step.state.current?.id).toBe(current);
    expect(ids(step.state.queue)).toEqual(queue);
    expect(step.state.history).toEqual([]);
    expect(ids(step.state.sessionTracks)).toEqual(['1', '2', '3', '4', '5']);
    expect(step.effect).toEqual({ kind: 'load', track: step.state.current });
  });

  it('skips unplayable tracks and counts the start index among the playable ones', () => {
    const list = [track('a'), track('x', false), track('b'), track('c')];
    const step = startQueue(EMPTY_QUEUE_STATE, list, { startIndex: 1 }, false, neverCalled);
    expect(step.state.current?.id).toBe('b');
    expect(ids(step.state.sessionTracks)).toEqual(['a', 'b', 'c']);
  });

  it('does nothing at all without a playable track', () => {
    const before: QueueState = { ...EMPTY_QUEUE_STATE, current: track('old'), sessionSource: 'Old' };
    const step = startQueue(before, [track('x', false)], { source: 'New' }, true, neverCalled);
    expect(step.state).toBe(before);
    expect(step.effect.kind).toBe('none');
  });

  it('with shuffle plays the start track first, once, and the rest in a permutation', () => {
    const list = [...five, track('3')];
    const step = startQueue(EMPTY_QUEUE_STATE, list, { startIndex: 2 }, true, alwaysZero);
    expect(step.state.current?.id).toBe('3');
    expect(ids(step.state.queue)).toEqual(['2', '4', '5', '1']);
    expect(ids(step.state.sessionTracks)).toEqual(['1', '2', '3', '4', '5', '3']);
  });

  it.each([
    { given: 'Album X', before: 'Old', expected: 'Album X' },
    { given: undefined, before: 'Old', expected: 'Old' },
  ])('source $given over $before gives $expected', ({ given, before, expected }) => {
    const state = { ...EMPTY_QUEUE_STATE, sessionSource: before };
    expect(startQueue(state, five, { source: given }, false, neverCalled).state.sessionSource).toBe(expected);
    expect(startTrack(state, track('1'), given).state.sessionSource).toBe(expected);
  });
});

describe('startTrack', () => {
  it.each([
    { playable: true, session: ['t'] },
    { playable: false, session: [] },
  ])('playable=$playable clears queue and history, session $session', ({ playable, session }) => {
    const before: QueueState = {
      current: track('a'),
      queue: [track('b')],
      history: [track('z')],
      sessionTracks: [track('a'), track('b')],
      sessionSource: null,
    };
    const step = startTrack(before, track('t', playable));
    expect(step.state.current?.id).toBe('t');
    expect(step.state.queue).toEqual([]);
    expect(step.state.history).toEqual([]);
    expect(ids(step.state.sessionTracks)).toEqual(session);
    expect(step.effect.kind).toBe('load');
  });
});

describe('advance', () => {
  const playing = (over: Partial<QueueState> = {}): QueueState => ({
    current: track('2'),
    queue: [track('3')],
    history: [track('1')],
    sessionTracks: [track('1'), track('2'), track('3')],
    sessionSource: 'Album',
    ...over,
  });

  it.each<{
    name: string;
    state: QueueState;
    repeat: RepeatMode;
    shuffle?: boolean;
    effect: string;
    current: string | undefined;
    queue: string[];
    history: string[];
  }>([
    {
      name: 'takes the next queued track',
      state: playing(),
      repeat: 'off',
      effect: 'load',
      current: '3',
      queue: [],
      history: ['1', '2'],
    },
    {
      name: 'repeat one restarts the current track even with a queue',
      state: playing(),
      repeat: 'one',
      effect: 'restart',
      current: '2',
      queue: ['3'],
      history: ['1'],
    },
    {
      name: 'repeat one over an unplayable current track moves on',
      state: playing({ current: track('2', false) }),
      repeat: 'one',
      effect: 'load',
      current: '3',
      queue: [],
      history: ['1', '2'],
    },
    {
      name: 'empty queue with repeat off ends and keeps the track',
      state: playing({ queue: [] }),
      repeat: 'off',
      effect: 'end',
      current: '2',
      queue: [],
      history: ['1'],
    },
    {
      name: 'repeat all restarts from the first track handed over, not the start position',
      state: playing({ current: track('3'), queue: [], history: [track('2')] }),
      repeat: 'all',
      effect: 'load',
      current: '1',
      queue: ['2', '3'],
      history: [],
    },
    {
      name: 'repeat all with shuffle reshuffles the whole list',
      state: playing({ current: track('3'), queue: [] }),
      repeat: 'all',
      shuffle: true,
      effect: 'load',
      current: '2',
      queue: ['3', '1'],
      history: [],
    },
    {
      name: 'repeat all over an empty session ends',
      state: playing({ current: track('x', false), queue: [], sessionTracks: [] }),
      repeat: 'all',
      effect: 'end',
      current: 'x',
      queue: [],
      history: ['1'],
    },
    {
      name: 'repeat all without a current track ends',
      state: playing({ current: null, queue: [], history: [] }),
      repeat: 'all',
      effect: 'end',
      current: undefined,
      queue: [],
      history: [],
    },
  ])('$name', ({ state, repeat, shuffle, effect, current, queue, history }) => {
    const step = advance(state, repeat, shuffle ?? false, alwaysZero);
    expect(step.effect.kind).toBe(effect);
    expect(step.state.current?.id).toBe(current);
    expect(ids(step.state.queue)).toEqual(queue);
    expect(ids(step.state.history)).toEqual(history);
    if (step.effect.kind === 'load') expect(step.effect.track).toBe(step.state.current);
  });

  it('repeat all over a one-track session loads that track again', () => {
    const only = startTrack(EMPTY_QUEUE_STATE, track('solo')).state;
    const step = advance(only, 'all', false, neverCalled);
    expect(step.effect).toEqual({ kind: 'load', track: only.current });
    expect(step.state.queue).toEqual([]);
  });
});

describe('previous', () => {
  const state: QueueState = {
    current: track('2'),
    queue: [track('3')],
    history: [track('0'), track('1')],
    sessionTracks: [],
    sessionSource: null,
  };

  it.each([
    { position: 3.1, effect: 'rewind', current: '2', queue: ['3'], history: ['0', '1'] },
    { position: 3.0, effect: 'load', current: '1', queue: ['2', '3'], history: ['0'] },
    { position: 0, effect: 'load', current: '1', queue: ['2', '3'], history: ['0'] },
  ])('at $position s: $effect', ({ position, effect, current, queue, history }) => {
    const step = previous(state, position);
    expect(step.effect.kind).toBe(effect);
    expect(step.state.current?.id).toBe(current);
    expect(ids(step.state.queue)).toEqual(queue);
    expect(ids(step.state.history)).toEqual(history);
  });

  it('with no history rewinds; with no track does nothing', () => {
    expect(previous({ ...state, history: [] }, 1).effect.kind).toBe('rewind');
    expect(previous(EMPTY_QUEUE_STATE, 10).effect.kind).toBe('none');
  });
});

describe('jumpTo', () => {
  const state: QueueState = {
    current: track('0'),
    queue: [track('1'), track('2'), track('3'), track('4')],
    history: [],
    sessionTracks: [],
    sessionSource: null,
  };

  it('plays the chosen row and drops the rows before it', () => {
    const step = jumpTo(state, 2);
    expect(step.effect).toEqual({ kind: 'load', track: state.queue[2] });
    expect(ids(step.state.queue)).toEqual(['4']);
    expect(ids(step.state.history)).toEqual(['0']);
  });

  it('chooses by position when the same track is queued twice', () => {
    const twice = { ...state, queue: [track('1'), track('2'), track('1'), track('5')] };
    expect(ids(jumpTo(twice, 2).state.queue)).toEqual(['5']);
  });

  it.each([-1, 4, 1.5, Number.NaN])('ignores index %s', (index) => {
    const step = jumpTo(state, index);
    expect(step.state).toBe(state);
    expect(step.effect.kind).toBe('none');
  });
});
