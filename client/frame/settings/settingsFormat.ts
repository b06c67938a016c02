/** The volume as shown beside the slider. */
export function volumePercent(volume: number): string {
  return `${Math.round(volume * 100)}%`;
}
