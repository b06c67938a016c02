import { createContext, useContext } from 'react';
import { useStore } from 'zustand';
import type { PlayerEngine } from './playerEngine';
import type { PlayerState, PositionState } from './playerStores';

export const PlayerContext = createContext<PlayerEngine | null>(null);

/** The player's operations. Reaching the player outside `PlayerProvider` is a programming error. */
export function usePlayer(): PlayerEngine {
  const engine = useContext(PlayerContext);
  if (!engine) throw new Error('usePlayer must be used inside PlayerProvider');
  return engine;
}

/** One slice of the published player state; the caller redraws only when that slice changes. */
export function usePlayerState<T>(select: (state: PlayerState) => T): T {
  return useStore(usePlayer().state, select);
}

/** One slice of the playback position; use it only in views that show the position. */
export function usePlayerPosition<T>(select: (state: PositionState) => T): T {
  return useStore(usePlayer().position, select);
}

/** Whether the player has a current track; redraws only when that flips. */
export function usePlayerHasTrack(): boolean {
  return usePlayerState((s) => s.currentTrack !== null);
}
