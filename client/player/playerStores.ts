import { createStore, type StoreApi } from 'zustand/vanilla';
import type { PlayerTrack, RepeatMode } from './playerTrack';

/** What the player publishes to every screen; changes seldom (track, queue, play state, settings). */
export interface PlayerState {
  currentTrack: PlayerTrack | null;
  queue: PlayerTrack[];
  isPlaying: boolean;
  volume: number;
  isShuffleEnabled: boolean;
  repeatMode: RepeatMode;
  sessionSource: string | null;
  /** How many tracks at the front of `queue` the listener added. */
  addedToQueue: number;
}

/** The playback position, in its own small store so that time updates redraw only what shows them. */
export interface PositionState {
  /** Seconds. */
  currentTime: number;
  /** Seconds; 0 while unknown. */
  duration: number;
  /** currentTime / duration when duration > 0, else 0. */
  progress: number;
}

export const INITIAL_POSITION: PositionState = Object.freeze({ currentTime: 0, duration: 0, progress: 0 });

export function positionOf(currentTime: number, duration: number): PositionState {
  const time = Number.isFinite(currentTime) && currentTime > 0 ? currentTime : 0;
  const length = Number.isFinite(duration) && duration > 0 ? duration : 0;
  return { currentTime: time, duration: length, progress: length > 0 ? Math.min(time / length, 1) : 0 };
}

export function createPlayerStore(initial: PlayerState): StoreApi<PlayerState> {
  return createStore<PlayerState>(() => initial);
}

export function createPositionStore(): StoreApi<PositionState> {
  return createStore<PositionState>(() => INITIAL_POSITION);
}
