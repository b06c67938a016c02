/**
 * The mounted row indexes with one more kept among them (the row holding keyboard focus, so that
 * scrolling it out of view does not unmount it and drop the focus), in ascending order.
 */
export function withKeptIndex(indexes: readonly number[], kept: number | null, count: number): number[] {
  if (kept === null || !Number.isInteger(kept) || kept < 0 || kept >= count || indexes.includes(kept))
    return [...indexes];
  const at = indexes.findIndex((index) => index > kept);
  return at < 0 ? [...indexes, kept] : [...indexes.slice(0, at), kept, ...indexes.slice(at)];
}
