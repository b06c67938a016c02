import { LAYOUT_STORAGE_KEY } from './layoutLimits';
import { clampNavWidth, clampPlayerWidth } from './clamp';
import { NAV_WIDTH, PLAYER_WIDTH } from './layoutLimits';

/** The members the frame keeps under the layout key; any of them may be missing. */
export interface StoredLayout {
  navWidth?: number;
  playerWidth?: number;
  sideTopHeight?: number | null;
}

/** The sizes the frame opens with. A null top height means the block takes its natural height. */
export interface FrameSizes {
  navWidth: number;
  playerWidth: number;
  sideTopHeight: number | null;
}

type ReadableStorage = Pick<Storage, 'getItem'>;
type WritableStorage = Pick<Storage, 'getItem' | 'setItem'>;

function isPlainObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** The stored object as it is, or an empty object for an absent key, broken JSON or a non-object. */
function readRawLayout(storage: ReadableStorage | null): Record<string, unknown> {
  if (!storage) return {};
  try {
    const text = storage.getItem(LAYOUT_STORAGE_KEY);
    if (text === null) return {};
    const parsed: unknown = JSON.parse(text);
    return isPlainObject(parsed) ? parsed : {};
  } catch {
    return {};
  }
}

function finiteNumber(value: unknown): number | undefined {
  return typeof value === 'number' && Number.isFinite(value) ? value : undefined;
}

/** Reads the stored layout; members of the wrong type are left out. */
export function readStoredLayout(storage: ReadableStorage | null): StoredLayout {
  const raw = readRawLayout(storage);
  const layout: StoredLayout = {};
  const navWidth = finiteNumber(raw.navWidth);
  if (navWidth !== undefined) layout.navWidth = navWidth;
  const playerWidth = finiteNumber(raw.playerWidth);
  if (playerWidth !== undefined) layout.playerWidth = playerWidth;
  if (raw.sideTopHeight === null) layout.sideTopHeight = null;
  else {
    const height = finiteNumber(raw.sideTopHeight);
    if (height !== undefined && height >= 0) layout.sideTopHeight = height;
  }
  return layout;
}

/** Merges `patch` into the stored object and writes it back; storage failures are ignored. */
export function writeStoredLayout(storage: WritableStorage | null, patch: StoredLayout): void {
  if (!storage) return;
  try {
    const merged = { ...readRawLayout(storage), ...patch };
    storage.setItem(LAYOUT_STORAGE_KEY, JSON.stringify(merged));
  } catch {
    // A full or blocked storage only costs the remembered sizes.
  }
}

/** The opening sizes: stored values clamped to their limits, defaults where nothing is stored. */
export function initialFrameSizes(stored: StoredLayout): FrameSizes {
  return {
    navWidth: clampNavWidth(stored.navWidth ?? NAV_WIDTH.initial),
    playerWidth: clampPlayerWidth(stored.playerWidth ?? PLAYER_WIDTH.initial),
    sideTopHeight: stored.sideTopHeight ?? null,
  };
}

export const DEFAULT_FRAME_SIZES: FrameSizes = {
  navWidth: NAV_WIDTH.initial,
  playerWidth: PLAYER_WIDTH.initial,
  sideTopHeight: null,
};
