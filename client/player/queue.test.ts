import { describe, expect, it } from 'vitest';
import { makePlayerTrack, type PlayerTrack, type RepeatMode } from './playerTrack';
import {
  advance,
  clearAdded,
  EMPTY_QUEUE_STATE,
  enqueue,
  jumpTo,
  moveQueued,
  previous,
  removeQueued,
  shuffled,
  startQueue,
  startTrack,
  upcoming,
  type EnqueuePlace,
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
      added: 0,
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
    added: 0,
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
    added: 0,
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
    added: 0,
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

describe('editing the queue', () => {
  /** A session of s1..s3 queued after the current track, with `added` tracks a1.. in front. */
  const session = (added: string[] = []): QueueState => ({
    ...EMPTY_QUEUE_STATE,
    current: track('now'),
    queue: [...added.map((id) => track(id)), track('s1'), track('s2'), track('s3')],
    sessionTracks: [track('now'), track('s1'), track('s2'), track('s3')],
    added: added.length,
  });

  it.each<{ name: string; before: string[]; place: EnqueuePlace; queue: string[]; added: number }>([
    {
      name: 'Add to queue with nothing added',
      before: [],
      place: 'last',
      queue: ['x', 's1', 's2', 's3'],
      added: 1,
    },
    {
      name: 'Add to queue goes after what was added',
      before: ['a1', 'a2'],
      place: 'last',
      queue: ['a1', 'a2', 'x', 's1', 's2', 's3'],
      added: 3,
    },
    {
      name: 'Play next goes first of all',
      before: ['a1', 'a2'],
      place: 'next',
      queue: ['x', 'a1', 'a2', 's1', 's2', 's3'],
      added: 3,
    },
    {
      name: 'Play next with nothing added',
      before: [],
      place: 'next',
      queue: ['x', 's1', 's2', 's3'],
      added: 1,
    },
  ])('enqueue: $name', ({ before, place, queue, added }) => {
    const step = enqueue(session(before), track('x'), place);
    expect(ids(step.state.queue)).toEqual(queue);
    expect(step.state.added).toBe(added);
    expect(step.effect).toEqual({ kind: 'queue' });
    expect(ids(step.state.sessionTracks)).toEqual(['now', 's1', 's2', 's3']);
  });

  it('enqueue plays the track at once when nothing is current, and ignores an unplayable one', () => {
    const started = enqueue(EMPTY_QUEUE_STATE, track('x'), 'last');
    expect(started.state.current?.id).toBe('x');
    expect(started.effect).toEqual({ kind: 'load', track: started.state.current });
    const ignored = enqueue(session(), track('mute', false), 'next');
    expect(ignored.effect.kind).toBe('none');
    expect(ignored.state).toEqual(session());
  });

  it('added tracks play in the order added, then the session, and repeat all restarts the session only', () => {
    let state = session();
    for (const [id, place] of [
      ['a', 'last'],
      ['b', 'last'],
      ['c', 'next'],
    ] as const)
      state = enqueue(state, track(id), place).state;
    const heard: string[] = [];
    for (let i = 0; i < 7; i += 1) {
      state = advance(state, 'all', false, neverCalled).state;
      heard.push(state.current?.id ?? '-');
    }
    expect(heard).toEqual(['c', 'a', 'b', 's1', 's2', 's3', 'now']);
    expect(ids(state.queue)).toEqual(['s1', 's2', 's3']);
    expect(state.added).toBe(0);
  });

  it.each<{ name: string; index: number; queue: string[]; added: number; effect: string }>([
    { name: 'an added row', index: 1, queue: ['a1', 's1', 's2', 's3'], added: 1, effect: 'queue' },
    { name: 'a session row', index: 3, queue: ['a1', 'a2', 's1', 's3'], added: 2, effect: 'queue' },
    {
      name: 'a position outside the queue',
      index: 6,
      queue: ['a1', 'a2', 's1', 's2', 's3'],
      added: 2,
      effect: 'none',
    },
    {
      name: 'a position that is no integer',
      index: 0.5,
      queue: ['a1', 'a2', 's1', 's2', 's3'],
      added: 2,
      effect: 'none',
    },
  ])('removeQueued: $name', ({ index, queue, added, effect }) => {
    const step = removeQueued(session(['a1', 'a2']), index);
    expect(ids(step.state.queue)).toEqual(queue);
    expect(step.state.added).toBe(added);
    expect(step.effect.kind).toBe(effect);
  });

  // Queue before each move: a1 a2 | s1 s2 s3 (the bar marks the end of what was added).
  it.each<{ name: string; from: number; to: number; queue: string[]; added: number }>([
    { name: 'down within the added part', from: 0, to: 1, queue: ['a2', 'a1', 's1', 's2', 's3'], added: 2 },
    { name: 'down within the session', from: 2, to: 4, queue: ['a1', 'a2', 's2', 's3', 's1'], added: 2 },
    {
      name: 'an added row deep into the session',
      from: 0,
      to: 3,
      queue: ['a2', 's1', 's2', 'a1', 's3'],
      added: 1,
    },
    {
      name: 'a session row into the added part',
      from: 4,
      to: 1,
      queue: ['a1', 's3', 'a2', 's1', 's2'],
      added: 3,
    },
    {
      name: 'the last added row onto the border keeps it added',
      from: 1,
      to: 1,
      queue: ['a1', 'a2', 's1', 's2', 's3'],
      added: 2,
    },
    {
      name: 'the first session row onto the border stays in the session',
      from: 2,
      to: 2,
      queue: ['a1', 'a2', 's1', 's2', 's3'],
      added: 2,
    },
    {
      name: 'the first session row up past the border joins the added part',
      from: 2,
      to: 1,
      queue: ['a1', 's1', 'a2', 's2', 's3'],
      added: 3,
    },
    {
      name: 'the last added row down past the border leaves it',
      from: 1,
      to: 2,
      queue: ['a1', 's1', 'a2', 's2', 's3'],
      added: 1,
    },
  ])('moveQueued: $name', ({ from, to, queue, added }) => {
    const step = moveQueued(session(['a1', 'a2']), from, to);
    expect(ids(step.state.queue)).toEqual(queue);
    expect(step.state.added).toBe(added);
  });

  it.each([
    [-1, 2],
    [0, 5],
    [1, 1.5],
  ])('moveQueued from %d to %d changes nothing', (from, to) => {
    const before = session(['a1', 'a2']);
    const step = moveQueued(before, from, to);
    expect(step.state).toBe(before);
    expect(step.effect.kind).toBe('none');
  });

  it('clearAdded drops only what was added; with nothing added it changes nothing', () => {
    const cleared = clearAdded(session(['a1', 'a2']));
    expect(ids(cleared.state.queue)).toEqual(['s1', 's2', 's3']);
    expect(cleared.state.added).toBe(0);
    expect(cleared.effect.kind).toBe('queue');
    expect(clearAdded(session()).effect.kind).toBe('none');
  });

  it.each<{
    name: string;
    state: QueueState;
    action: (s: QueueState) => QueueState;
    queue: string[];
    added: number;
  }>([
    {
      name: 'Next takes the first added track',
      state: session(['a1', 'a2']),
      action: (s) => advance(s, 'off', false, neverCalled).state,
      queue: ['a2', 's1', 's2', 's3'],
      added: 1,
    },
    {
      name: 'choosing a session row drops what was added before it',
      state: session(['a1']),
      action: (s) => jumpTo(s, 2).state,
      queue: ['s3'],
      added: 0,
    },
    {
      name: 'choosing an added row keeps the added rows after it',
      state: session(['a1', 'a2', 'a3']),
      action: (s) => jumpTo(s, 0).state,
      queue: ['a2', 'a3', 's1', 's2', 's3'],
      added: 2,
    },
    {
      name: 'Previous puts the current track in front of what was added',
      state: { ...session(['a1']), history: [track('h')] },
      action: (s) => previous(s, 1).state,
      queue: ['now', 'a1', 's1', 's2', 's3'],
      added: 2,
    },
    {
      name: 'Previous with nothing added keeps it so',
      state: { ...session(), history: [track('h')] },
      action: (s) => previous(s, 1).state,
      queue: ['now', 's1', 's2', 's3'],
      added: 0,
    },
    {
      name: 'a new list starts with nothing added',
      state: session(['a1']),
      action: (s) => startQueue(s, five, {}, false, neverCalled).state,
      queue: ['2', '3', '4', '5'],
      added: 0,
    },
    {
      name: 'a single track starts with nothing added',
      state: session(['a1']),
      action: (s) => startTrack(s, track('t')).state,
      queue: [],
      added: 0,
    },
  ])('the added count follows the queue: $name', ({ state, action, queue, added }) => {
    const after = action(state);
    expect(ids(after.queue)).toEqual(queue);
    expect(after.added).toBe(added);
  });
});

describe('upcoming (what follows a natural end)', () => {
  const base: QueueState = {
    ...EMPTY_QUEUE_STATE,
    current: track('now'),
    queue: [track('q1')],
    sessionTracks: [track('first'), track('now')],
  };
  const empty: QueueState = { ...base, queue: [] };
  it.each<{ name: string; state: QueueState; repeat: RepeatMode; shuffle: boolean; expected: string | null }>(
    [
      { name: 'the first queued track', state: base, repeat: 'off', shuffle: false, expected: 'q1' },
      { name: 'repeat one: the same track', state: base, repeat: 'one', shuffle: false, expected: 'now' },
      {
        name: 'repeat all at the end: the first of the session',
        state: empty,
        repeat: 'all',
        shuffle: false,
        expected: 'first',
      },
      {
        name: 'repeat all shuffled at the end: drawn only then',
        state: empty,
        repeat: 'all',
        shuffle: true,
        expected: null,
      },
      {
        name: 'the end of the queue without repeat',
        state: empty,
        repeat: 'off',
        shuffle: false,
        expected: null,
      },
      { name: 'nothing current', state: EMPTY_QUEUE_STATE, repeat: 'all', shuffle: false, expected: null },
      {
        name: 'repeat one on a silent track',
        state: { ...base, current: track('mute', false) },
        repeat: 'one',
        shuffle: false,
        expected: null,
      },
    ],
  )('$name', ({ state, repeat, shuffle, expected }) => {
    expect(upcoming(state, repeat, shuffle)?.id ?? null).toBe(expected);
  });
});
