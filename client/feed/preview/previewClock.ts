/** Only the first 30 seconds of a preview play, looping. */
export const PREVIEW_LIMIT_S = 30;

/** The length that plays: the audio's duration when known and shorter, else 30 s. */
export function previewLimit(duration: number): number {
  return Number.isFinite(duration) && duration > 0 ? Math.min(duration, PREVIEW_LIMIT_S) : PREVIEW_LIMIT_S;
}

/** How far the preview is, 0 to 1. */
export function previewProgress(currentTime: number, duration: number): number {
  const limit = previewLimit(duration);
  return Math.min(Math.max(currentTime, 0), limit) / limit;
}
