import { isDesktop } from '../../api/settings';

export type RepeatMode = 'off' | 'all' | 'one';
export type HourCycle = '12' | '24';

export interface StoredPreferences {
  defaultVolume: number;
  shuffle: boolean;
  repeat: RepeatMode;
  preloadTracks: boolean;
  showClock: boolean;
  hourCycle: HourCycle;
  layoutLocked: boolean;
  messageNotifications: boolean;
  /** Seconds the player cross-fades at the natural end of a track; 0 joins tracks without a gap. */
  crossfadeSeconds: number;
}

/** The crossfade setting's choices: 0 (off, gapless) or whole seconds from 1 to 12. */
export const MAX_CROSSFADE_SECONDS = 12;

export function isCrossfadeSetting(value: unknown): value is number {
  return typeof value === 'number' && Number.isInteger(value) && value >= 0 && value <= MAX_CROSSFADE_SECONDS;
}

/** A crossfade setting as read anywhere: anything but an allowed value counts as off. */
export function crossfadeOf(value: unknown): number {
  return isCrossfadeSetting(value) ? value : 0;
}

export const PREFERENCES_KEY = 'velko-ui-preferences';
export const SHELL_LAYOUT_KEY = 'velko-shell-layout';

export const defaultPreferences: StoredPreferences = {
  defaultVolume: 0.85,
  shuffle: false,
  repeat: 'off',
  preloadTracks: true,
  showClock: true,
  hourCycle: '12',
  layoutLocked: false,
  // In the window the desktop shows them without asking; a browser asks first, when they are turned on.
  messageNotifications: isDesktop,
  crossfadeSeconds: 0,
};

const validators: { [K in keyof StoredPreferences]: (value: unknown) => value is StoredPreferences[K] } = {
  defaultVolume: (v): v is number => typeof v === 'number' && Number.isFinite(v) && v >= 0 && v <= 1,
  shuffle: (v): v is boolean => typeof v === 'boolean',
  repeat: (v): v is RepeatMode => v === 'off' || v === 'all' || v === 'one',
  preloadTracks: (v): v is boolean => typeof v === 'boolean',
  showClock: (v): v is boolean => typeof v === 'boolean',
  hourCycle: (v): v is HourCycle => v === '12' || v === '24',
  layoutLocked: (v): v is boolean => typeof v === 'boolean',
  messageNotifications: (v): v is boolean => typeof v === 'boolean',
  crossfadeSeconds: isCrossfadeSetting,
};

export const storedPreferenceNames = Object.keys(defaultPreferences) as (keyof StoredPreferences)[];

/**
 * Lays stored members over the current values, member by member. Only the stored fields are taken
 * (an entry written before a field existed keeps its default), and a member whose value is not one the field allows keeps the current value.
 */
export function mergeStoredPreferences<T extends StoredPreferences>(stored: unknown, current: T): T {
  if (typeof stored !== 'object' || stored === null) return current;
  const record = stored as Record<string, unknown>;
  const next: T = { ...current };
  for (const name of storedPreferenceNames) {
    const value = record[name];
    if (value === undefined) continue;
    if (validators[name](value)) (next as StoredPreferences)[name] = value as never;
    else console.warn(`Ignoring the stored preference "${name}": ${JSON.stringify(value)} is not allowed`);
  }
  return next;
}

export function pickStoredPreferences(state: StoredPreferences): StoredPreferences {
  return Object.fromEntries(
    storedPreferenceNames.map((name) => [name, state[name]]),
  ) as unknown as StoredPreferences;
}
