// Posts and reposts of a profile as grid cells: the feed item each cell stands for and the
// picture it shows.
import { sizeArtwork } from '../../api/display';
import { asFields, identifier, listOf, optionalText, type Fields } from '../../shared/records/readValues';

export interface PostViewer {
  isLiked: boolean;
  isReposted: boolean;
}

/** The unit every post screen holds: the post as the service sent it and the viewer's state. */
export interface GridFeedItem {
  type: 'post';
  post: Fields & { id: string };
  viewer: PostViewer;
}

const BACKGROUND_SIZE = 1000;

function readPostViewer(value: unknown): PostViewer {
  const fields = asFields(value);
  const flag = (camel: string, snake: string) => (fields?.[camel] ?? fields?.[snake]) === true;
  return { isLiked: flag('isLiked', 'is_liked'), isReposted: flag('isReposted', 'is_reposted') };
}

function asItem(post: unknown, viewer: unknown): GridFeedItem | null {
  const fields = asFields(post);
  const id = identifier(fields?.id);
  if (!fields || id === null) return null;
  return { type: 'post', post: { ...fields, id }, viewer: readPostViewer(viewer) };
}

/** Posts of a profile: each entry is a post record with its own `viewer`. */
export function readPostEntries(value: unknown): GridFeedItem[] {
  return listOf(value, (entry) => asItem(entry, asFields(entry)?.viewer));
}

/** Reposts of a profile: each entry holds `post` and `viewer`. */
export function readRepostEntries(value: unknown): GridFeedItem[] {
  return listOf(value, (entry) => {
    const fields = asFields(entry);
    return asItem(fields?.post, fields?.viewer);
  });
}

function firstImageMedia(content: Fields | null): string | null {
  const media = Array.isArray(content?.media) ? content.media : [];
  for (const entry of media) {
    const fields = asFields(entry);
    if (fields?.kind === 'image' && optionalText(fields.url)) return optionalText(fields.url);
  }
  return null;
}

/**
 * The cell's picture: the first attached image, else the artwork of the attached catalogue
 * track, the uploaded track or the described track at 1000; none when there is neither.
 */
export function cellImage(post: Fields): string | null {
  const content = asFields(post.content);
  const image = firstImageMedia(content);
  if (image) return image;
  const velkoTrack = asFields(post.velko_track) ?? asFields(content?.velko_track);
  const artwork =
    optionalText(asFields(post.track)?.artwork_url) ??
    optionalText(velkoTrack?.artwork_url) ??
    optionalText(asFields(content?.track)?.artwork_url);
  return sizeArtwork(artwork, BACKGROUND_SIZE);
}
