// Posts and reposts of a profile as grid cells: the feed item each cell stands for and the
// picture it shows.
import { readPostRecord, readViewer, type FeedItem, type PostRecord } from '../../feed/records/feedItem';
import { backgroundImage } from '../../feed/records/postRules';
import { asFields, listOf } from '../../shared/records/readValues';

function asItem(post: unknown, viewer: unknown): FeedItem | null {
  const record = readPostRecord(post);
  return record ? { type: 'post', post: record, viewer: readViewer(viewer) } : null;
}

/** Posts of a profile: each entry is a post record with its own `viewer`; entries without an id are dropped. */
export function readPostEntries(value: unknown): FeedItem[] {
  return listOf(value, (entry) => asItem(entry, asFields(entry)?.viewer));
}

/** Reposts of a profile: each entry holds `post` and `viewer`. */
export function readRepostEntries(value: unknown): FeedItem[] {
  return listOf(value, (entry) => {
    const fields = asFields(entry);
    return asItem(fields?.post, fields?.viewer);
  });
}

/**
 * The cell's picture: the post's background picture (its first image, else a track's artwork),
 * none without either. The attached track's artwork is already among the background's choices.
 */
export function cellImage(post: PostRecord): string | null {
  return backgroundImage(post);
}
