import { LIBRARY_PANEL_MIN_HEIGHT, NAV_COMPACT_AT_MOST, NAV_WIDTH, PLAYER_WIDTH } from './layoutLimits';

/** Limits `value` to [min, max]; a value that is not a finite number yields `fallback`. */
export function clamp(value: number, min: number, max: number, fallback = min): number {
  if (!Number.isFinite(value)) return fallback;
  return Math.min(max, Math.max(min, value));
}

export function clampNavWidth(width: number): number {
  return clamp(width, NAV_WIDTH.min, NAV_WIDTH.max, NAV_WIDTH.initial);
}

export function clampPlayerWidth(width: number): number {
  return clamp(width, PLAYER_WIDTH.min, PLAYER_WIDTH.max, PLAYER_WIDTH.initial);
}

export function isCompactNav(navWidth: number): boolean {
  return navWidth <= NAV_COMPACT_AT_MOST;
}

/** The navigation width follows the pointer's distance from the window's left edge. */
export function navWidthFromPointer(clientX: number): number {
  return clampNavWidth(clientX);
}

/** The player rail width follows the pointer's distance from the window's right edge. */
export function playerWidthFromPointer(clientX: number, windowWidth: number): number {
  return clampPlayerWidth(windowWidth - clientX);
}

/**
 * Height of the navigation's top block (brand and links) while the library divider is dragged:
 * never below its content, and leaving the library panel its least height when there is room.
 */
export function clampSideTopHeight(pointerOffset: number, contentHeight: number, navHeight: number): number {
  const upper = Math.max(contentHeight, navHeight - LIBRARY_PANEL_MIN_HEIGHT);
  return clamp(pointerOffset, contentHeight, upper, contentHeight);
}
