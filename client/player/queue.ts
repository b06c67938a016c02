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
  /**
   * How many tracks at the front of `queue` the listener added ("Play next", "Add to queue"); they
   * play before the rest of the session and are the ones "Clear" removes.
   */
  added: number;
}

export const EMPTY_QUEUE_STATE: QueueState = Object.freeze({
  current: null,
  queue: [],
  history: [],
  sessionTracks: [],
  sessionSource: null,
  added: 0,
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
  /** Only "Up Next" changed: publish it; the audio goes on as it is. */
  | { kind: 'queue' }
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
      added: 0,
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
      added: 0,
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
        added: Math.max(0, state.added - 1),
      },
      effect: { kind: 'load', track: next },
    };
  }
  if (repeatMode === 'all' && state.current && state.sessionTracks.length > 0) {
    const order = shuffle ? shuffled(state.sessionTracks, random) : state.sessionTracks.slice();
    const [first, ...queue] = order as [PlayerTrack, ...PlayerTrack[]];
    return {
      state: { ...state, current: first, queue, history: [], added: 0 },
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
      // The track put back in front joins what the listener added, so that part stays in one piece.
      added: state.added > 0 ? state.added + 1 : 0,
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
      added: Math.max(0, state.added - index - 1),
    },
    effect: { kind: 'load', track },
  };
}

// Editing the queue --------------------------------------------------------------------------------

/** Where an added track goes: first of what was added ("Play next") or after it ("Add to queue"). */
export type EnqueuePlace = 'next' | 'last';

/**
 * Adds a track the listener chose. Added tracks play before the rest of the session, in the order
 * added, with "Play next" in front of them all. With nothing current the track plays at once.
 */
export function enqueue(state: QueueState, track: PlayerTrack, place: EnqueuePlace): QueueStep {
  if (!isPlayable(track)) return unchanged(state);
  if (!state.current) {
    return { state: { ...state, current: track }, effect: { kind: 'load', track } };
  }
  const at = place === 'next' ? 0 : state.added;
  const queue = [...state.queue.slice(0, at), track, ...state.queue.slice(at)];
  return { state: { ...state, queue, added: state.added + 1 }, effect: { kind: 'queue' } };
}

/** Takes one row out of "Up Next". */
export function removeQueued(state: QueueState, index: number): QueueStep {
  if (!Number.isInteger(index) || index < 0 || index >= state.queue.length) return unchanged(state);
  return {
    state: {
      ...state,
      queue: state.queue.filter((_, i) => i !== index),
      added: index < state.added ? state.added - 1 : state.added,
    },
    effect: { kind: 'queue' },
  };
}

/**
 * Moves the row at `from` so that it stands at `to` afterwards (array-move positions). A row
 * dropped inside the added part belongs to it afterwards, one dropped inside the session's part
 * belongs there; dropped on the border between them it keeps the part it came from.
 */
export function moveQueued(state: QueueState, from: number, to: number): QueueStep {
  const n = state.queue.length;
  const valid = (i: number) => Number.isInteger(i) && i >= 0 && i < n;
  if (!valid(from) || !valid(to) || from === to) return unchanged(state);
  const moved = state.queue[from] as PlayerTrack;
  const wasAdded = from < state.added;
  const rest = state.queue.filter((_, i) => i !== from);
  const border = wasAdded ? state.added - 1 : state.added;
  const queue = [...rest.slice(0, to), moved, ...rest.slice(to)];
  const nowAdded = to < border || (to === border && wasAdded);
  return { state: { ...state, queue, added: border + (nowAdded ? 1 : 0) }, effect: { kind: 'queue' } };
}

/** Drops every track the listener added; the rest of the session stays. */
export function clearAdded(state: QueueState): QueueStep {
  if (state.added === 0) return unchanged(state);
  return {
    state: { ...state, queue: state.queue.slice(state.added), added: 0 },
    effect: { kind: 'queue' },
  };
}

/**
 * The track that follows the current one if it plays to its end, so that the audio side can have
 * it ready: the same track under repeat one, the first queued, or under repeat all the first of
 * the session when it would restart unshuffled. Null when playback would end, or when a shuffled
 * restart will only be drawn then.
 */
export function upcoming(state: QueueState, repeatMode: RepeatMode, shuffle: boolean): PlayerTrack | null {
  if (!state.current) return null;
  if (repeatMode === 'one') return isPlayable(state.current) ? state.current : null;
  const next = state.queue[0];
  if (next) return next;
  if (repeatMode === 'all' && !shuffle) return state.sessionTracks[0] ?? null;
  return null;
}
