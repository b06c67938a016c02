// Measures of the playlist page's track list, shared by its rows, its virtualiser and its styles.

/** Every row is exactly this tall (the stylesheet takes it from the list's custom property). */
export const TRACK_ROW_HEIGHT_PX = 56;

/** The custom property through which the list hands the row height to the stylesheet. */
export const TRACK_ROW_HEIGHT_PROPERTY = '--playlist-row-height';

/** Reach of the media preloader around the pointer. */
export const PRELOAD_RADIUS_PX = 96;

/**
 * Rows kept mounted beyond each edge of the visible area: more than the preloader's reach, so the
 * row nearest the pointer is always among the mounted ones, and the next row for Tab exists.
 */
export const OVERSCAN_ROWS = Math.ceil(PRELOAD_RADIUS_PX / TRACK_ROW_HEIGHT_PX) + 1;

export function trackRowHeight(): number {
  return TRACK_ROW_HEIGHT_PX;
}
