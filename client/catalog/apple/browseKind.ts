// The three kinds of Apple Music item the browse and search pages switch between.

export type BrowseKind = 'songs' | 'albums' | 'artists';

export const BROWSE_CHIPS: ReadonlyArray<{ id: BrowseKind; label: string }> = [
  { id: 'songs', label: 'Songs' },
  { id: 'albums', label: 'Albums' },
  { id: 'artists', label: 'Artists' },
];

/** The kind named by the `filter` query parameter; anything else (or nothing) means songs. */
export function readBrowseKind(value: string | null): BrowseKind {
  return value === 'albums' || value === 'artists' ? value : 'songs';
}
