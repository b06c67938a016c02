/** Level used by unmute when no audible level was ever known. */
export const FALLBACK_AUDIBLE_VOLUME = 0.85;

export interface VolumeState {
  volume: number;
  /** Last level above 0 that was set; unmute returns to it. */
  lastAudibleVolume: number;
}

export function clampUnit(value: number): number {
  return Math.min(Math.max(value, 0), 1);
}

/** Clamp and remember an audible level. A level that is not a number changes nothing. */
export function applyVolume(state: VolumeState, level: number): VolumeState {
  if (typeof level !== 'number' || Number.isNaN(level)) return state;
  const volume = clampUnit(level);
  return { volume, lastAudibleVolume: volume > 0 ? volume : state.lastAudibleVolume };
}

export function toggledMute(state: VolumeState): VolumeState {
  if (state.volume > 0) return { volume: 0, lastAudibleVolume: state.volume };
  const restored = state.lastAudibleVolume > 0 ? state.lastAudibleVolume : FALLBACK_AUDIBLE_VOLUME;
  return { volume: restored, lastAudibleVolume: restored };
}
