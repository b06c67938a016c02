import { isPlayable, type PlayerTrack, type RepeatMode } from './playerTrack';

/**
 * Pure queue rules of the player. Each operation takes the queue state and returns the next state
 * together with what the audio side must do; the engine applies both.
 */
export interface QueueState {
  current: PlayerTrack | null;
  /** "Up Next": first = next. */
  queue: PlayerTrack[];
  /** Tracks that were current before, most recent last. */
  history: PlayerTrack[];
  /** Every playable track of the session in the order handed over (never shuffled). */
  sessionTracks: PlayerTrack[];
  sessionSource: string | null;
}

export const EMPTY_QUEUE_STATE: QueueState = Object.freeze({
  current: null,
  queue: [],
  history: [],
  sessionTracks: [],
  sessionSource: null,
}) as QueueState;

export type QueueEffect =
  /** Make `track` current and start it from the beginning. */
  | { kind: 'load'; track: PlayerTrack }
  /** Keep the current track, go to position 0 and start playing again. */
  | { kind: 'restart' }
  /** Keep the current track and move to position 0 without touching play/pause. */
  | { kind: 'rewind' }
  /** Stop playing; the last track stays current where it is. */
  | { kind: 'end' }
  | { kind: 'none' };

export interface QueueStep {
  state: QueueState;
  effect: QueueEffect;
}

/** A source of uniform numbers in [0, 1), like Math.random. */
export type RandomSource = () => number;

/** Previous restarts the track instead of going back when the position is beyond this. */
export const PREVIOUS_RESTART_AFTER_SECONDS = 3;

/** Fisher–Yates over a copy: for i from the last index down to 1, swap i with a j drawn from 0..i. */
export function shuffled<T>(items: readonly T[], random: RandomSource): T[] {
  const out = items.slice();
  for (let i = out.length - 1; i >= 1; i -= 1) {
    const j = Math.min(i, Math.floor(random() * (i + 1)));
    const held = out[i] as T;
    out[i] = out[j] as T;
    out[j] = held;
  }
  return out;
}

function unchanged(state: QueueState): QueueStep {
  return { state, effect: { kind: 'none' } };
}

/** One track on its own: clears queue and history. */
export function startTrack(state: QueueState, track: PlayerTrack, source?: string): QueueStep {
  return {
    state: {
      current: track,
      queue: [],
      history: [],
      sessionTracks: isPlayable(track) ? [track] : [],
      sessionSource: source ?? state.sessionSource,
    },
    effect: { kind: 'load', track },
  };
}

export interface StartQueueOptions {
  startIndex?: number;
  source?: string;
}

/** A list from a position; shuffled after the start track when shuffle is on. Nothing playable: no change. */
export function startQueue(
  state: QueueState,
  tracks: readonly PlayerTrack[],
  options: StartQueueOptions,
  shuffle: boolean,
  random: RandomSource,
): QueueStep {
  const playable = tracks.filter(isPlayable);
  if (playable.length === 0) return unchanged(state);
  const wanted = Number.isFinite(options.startIndex) ? Math.trunc(options.startIndex as number) : 0;
  const start = Math.min(Math.max(wanted, 0), playable.length - 1);
  const first = playable[start] as PlayerTrack;
  const queue = shuffle
    ? shuffled(
        playable.filter((t) => t.id !== first.id),
        random,
      )
    : playable.slice(start + 1);
  return {
    state: {
      current: first,
      queue,
      history: [],
      sessionTracks: playable,
      sessionSource: options.source ?? state.sessionSource,
    },
    effect: { kind: 'load', track: first },
  };
}

/** End of a track, and Next. */
export function advance(
  state: QueueState,
  repeatMode: RepeatMode,
  shuffle: boolean,
  random: RandomSource,
): QueueStep {
  if (repeatMode === 'one' && isPlayable(state.current)) {
    return { state, effect: { kind: 'restart' } };
  }
  const [next, ...rest] = state.queue;
  if (next) {
    return {
      state: {
        ...state,
        current: next,
        queue: rest,
        history: state.current ? [...state.history, state.current] : state.history,
      },
      effect: { kind: 'load', track: next },
    };
  }
  if (repeatMode === 'all' && state.current && state.sessionTracks.length > 0) {
    const order = shuffle ? shuffled(state.sessionTracks, random) : state.sessionTracks.slice();
    const [first, ...queue] = order as [PlayerTrack, ...PlayerTrack[]];
    return {
      state: { ...state, current: first, queue, history: [] },
      effect: { kind: 'load', track: first },
    };
  }
  return { state, effect: { kind: 'end' } };
}

/** Previous: restart beyond 3 s, else go back one track (or to 0 with no history). */
export function previous(state: QueueState, positionSeconds: number): QueueStep {
  if (!state.current) return unchanged(state);
  if (positionSeconds > PREVIOUS_RESTART_AFTER_SECONDS) {
    return { state, effect: { kind: 'rewind' } };
  }
  const back = state.history[state.history.length - 1];
  if (!back) return { state, effect: { kind: 'rewind' } };
  return {
    state: {
      ...state,
      current: back,
      history: state.history.slice(0, -1),
      queue: [state.current, ...state.queue],
    },
    effect: { kind: 'load', track: back },
  };
}

/** Play a queued track now; the tracks queued before it are discarded. */
export function jumpTo(state: QueueState, index: number): QueueStep {
  if (!Number.isInteger(index) || index < 0 || index >= state.queue.length) return unchanged(state);
  const track = state.queue[index] as PlayerTrack;
  return {
    state: {
      ...state,
      current: track,
      queue: state.queue.slice(index + 1),
      history: state.current ? [...state.history, state.current] : state.history,
    },
    effect: { kind: 'load', track },
  };
}
