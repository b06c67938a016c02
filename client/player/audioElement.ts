/** The part of an HTML audio element that the player uses (a fake stands in for it in tests). */
export interface PlayerAudio {
  src: string;
  currentTime: number;
  readonly duration: number;
  readonly paused: boolean;
  /** The media's failure, when it has one (a `code` as the media element gives it). */
  readonly error: { code: number } | null;
  volume: number;
  preload: string;
  play(): Promise<void>;
  pause(): void;
  load(): void;
  removeAttribute(name: string): void;
  addEventListener(type: string, listener: () => void): void;
  removeEventListener(type: string, listener: () => void): void;
}

/** A usable media duration: a finite number above zero (NaN, Infinity and 0 mean not known). */
export function knownDuration(value: number): number | null {
  return typeof value === 'number' && Number.isFinite(value) && value > 0 ? value : null;
}

/**
 * What an audio output that joins tracks without a gap offers beyond the element's part. The engine
 * tells it what follows the current track at its natural end; at that end it starts the next track
 * itself, on the audio clock, and reports `ended` for the one that finished.
 */
export interface SeamlessAudio {
  /** The source that follows the current one at its natural end (null: none), and the crossfade (0: gapless). */
  setUpcoming(url: string | null, crossfadeSeconds: number): void;
  /** True, once, when `url` already plays because it followed on at the end of the previous source. */
  takeFollowOn(url: string): boolean;
}

export function isSeamless(audio: PlayerAudio): audio is PlayerAudio & SeamlessAudio {
  const candidate = audio as Partial<SeamlessAudio>;
  return typeof candidate.setUpcoming === 'function' && typeof candidate.takeFollowOn === 'function';
}
