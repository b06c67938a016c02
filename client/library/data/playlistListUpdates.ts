// Pure changes of cached playlist lists and details.
import type { PlaylistDetail, PlaylistSummary } from '../records/playlistRecords';

/**
 * `held` followed by the records of `page` whose id is not held yet (nor repeated within the page).
 * Returns `held` itself when nothing is new, so observers of the list do not redraw.
 */
export function appendNewById<T extends { id: string }>(held: readonly T[], page: readonly T[]): T[] {
  const seen = new Set(held.map((record) => record.id));
  const added: T[] = [];
  for (const record of page) {
    if (seen.has(record.id)) continue;
    seen.add(record.id);
    added.push(record);
  }
  return added.length === 0 ? (held as T[]) : [...held, ...added];
}

/** One less, never below zero. */
export function decrementCount(count: number): number {
  return Math.max(0, count - 1);
}

/** The own list after one item of `playlistId` was removed: its count drops when it has one. */
export function listAfterItemRemoval(
  list: readonly PlaylistSummary[],
  playlistId: string,
): PlaylistSummary[] {
  return list.map((playlist) =>
    playlist.id === playlistId && playlist.track_count !== null
      ? { ...playlist, track_count: decrementCount(playlist.track_count) }
      : playlist,
  );
}

/** The detail without the item; without a count the remaining items are counted. */
export function detailAfterItemRemoval(detail: PlaylistDetail, itemId: string): PlaylistDetail {
  const items = detail.items.filter((item) => item.id !== itemId);
  const track_count = detail.track_count !== null ? decrementCount(detail.track_count) : items.length;
  return { ...detail, items, track_count };
}

/** The cached detail grown by a later page: header and pagination from the page, items appended. */
export function detailWithNextPage(held: PlaylistDetail, page: PlaylistDetail): PlaylistDetail {
  return { ...page, items: appendNewById(held.items, page.items) };
}

/** A copy of the map without `key` (the same map when the key is absent). */
export function withoutKey<V>(map: Readonly<Record<string, V>>, key: string): Record<string, V> {
  if (!(key in map)) return map as Record<string, V>;
  const copy = { ...map };
  delete copy[key];
  return copy;
}
