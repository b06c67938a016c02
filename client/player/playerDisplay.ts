import { APPLE_MUSIC, type PlayerTrack } from './playerTrack';
import { trimText } from '../shared/text/visibleText';
import { countOf } from '../api/display';

export const UNKNOWN_ARTIST = 'Unknown artist';
export const PREVIEW_BADGE = 'PREVIEW';

/** Artwork edge lengths of each view, in pixels. */
export const ARTWORK_SIZE = { fullBar: 120, compactBar: 112, queueRow: 80, panelHero: 720 } as const;

/** Minutes:seconds with two-digit seconds; anything missing, non-numeric or negative is "0:00". */
export function formatTime(seconds: number | null | undefined): string {
  if (typeof seconds !== 'number' || !Number.isFinite(seconds) || seconds < 0) return '0:00';
  const whole = Math.floor(seconds);
  const minutes = Math.floor(whole / 60);
  const rest = whole % 60;
  return `${minutes}:${String(rest).padStart(2, '0')}`;
}

/** Remaining time with its leading "-", never below zero. */
export function formatRemaining(elapsed: number, duration: number): string {
  const left = (Number.isFinite(duration) ? duration : 0) - (Number.isFinite(elapsed) ? elapsed : 0);
  return `-${formatTime(Math.max(0, left))}`;
}

/** What assistive technology reads for the seek slider, for example "1:40 of 3:20". */
export function seekValueText(elapsed: number, duration: number): string {
  return `${formatTime(elapsed)} of ${formatTime(duration)}`;
}

/** What assistive technology reads for the volume slider, for example "85%". */
export function volumeValueText(volume: number): string {
  return `${Math.round((Number.isFinite(volume) ? volume : 0) * 100)}%`;
}

export function artistLabel(track: Pick<PlayerTrack, 'artistName'>): string {
  const name = typeof track.artistName === 'string' ? trimText(track.artistName) : '';
  return name === '' ? UNKNOWN_ARTIST : track.artistName;
}

export function showsPreviewBadge(track: Pick<PlayerTrack, 'source'>): boolean {
  return track.source === APPLE_MUSIC;
}

export type VolumeSymbol = 'muted' | 'low' | 'full';

export function volumeSymbol(volume: number): VolumeSymbol {
  if (!(volume > 0)) return 'muted';
  return volume < 0.4 ? 'low' : 'full';
}

export function queueCountLabel(count: number, sessionSource: string | null): string {
  const songs = countOf(count, 'song');
  return sessionSource ? `${songs} · ${sessionSource}` : songs;
}

/** Pointer position along a slider as a fraction 0..1 (0 when the slider has no width). */
export function pointerFraction(clientX: number, left: number, width: number): number {
  if (!(width > 0) || !Number.isFinite(clientX)) return 0;
  return Math.min(Math.max((clientX - left) / width, 0), 1);
}
