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
