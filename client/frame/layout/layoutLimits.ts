/** Sizes of the frame's columns, in logical pixels. */
export const NAV_WIDTH = { min: 72, max: 280, initial: 220 } as const;

/** The side navigation shows icons only at this width and below. */
export const NAV_COMPACT_AT_MOST = 176;

export const PLAYER_WIDTH = { min: 260, max: 540, initial: 320 } as const;

/** Least height left for the library side panel below the navigation's top block. */
export const LIBRARY_PANEL_MIN_HEIGHT = 120;

/** Above this window width the now-playing panel is shown. */
export const WIDE_ABOVE = 1100;

/** At this window width and below the frame is a single column with a bottom tab bar. */
export const NARROW_AT_MOST = 900;

/** Local storage key of the dragged sizes (the preferences' layout reset removes it). */
export { SHELL_LAYOUT_KEY as LAYOUT_STORAGE_KEY } from '../../shared/preferences/preferences';
