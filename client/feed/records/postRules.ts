// What a post shows, derived from its record. Each rule takes the first candidate that is present
// and not empty. Every URL from the service goes through `safeUrl`: only http(s) addresses and
// same-origin paths are ever used as a link or a media source.
import { paths, sizeArtwork, trackLink, webLinkOn } from '../../api/display';
import { settings } from '../../api/settings';
import { asFields, identifier, type Fields } from '../../shared/records/readValues';
import type { PostRecord } from './feedItem';
import { isBlankText, trimText } from '../../shared/text/visibleText';

export const MUSIC_TEMPLATE = 'pmo';
export const BACKGROUND_SIZE = 1000;
export const THUMBNAIL_SIZE = 200;
export const UNKNOWN_OWNER = 'user';

/** An http(s) address or a same-origin path ("/media/..."), else null. */
export function safeUrl(value: unknown): string | null {
  if (typeof value !== 'string') return null;
  const url = trimText(value);
  if (url === '') return null;
  if (url.startsWith('/') && !url.startsWith('//')) return url;
  return /^https?:\/\//i.test(url) ? url : null;
}

function field(record: Fields | null, name: string): Fields | null {
  return record ? asFields(record[name]) : null;
}

function nonEmptyText(value: unknown): string | null {
  return typeof value === 'string' && !isBlankText(value) ? value : null;
}

function first<T>(...candidates: (T | null | undefined)[]): T | null {
  for (const candidate of candidates) if (candidate !== null && candidate !== undefined) return candidate;
  return null;
}

const content = (post: PostRecord) => field(post, 'content');
const attachedTrack = (post: PostRecord) => field(post, 'track');
const contentTrack = (post: PostRecord) => field(content(post), 'track');

/** 1. A music post: kind `pmo`, or made from the `pmo` template. */
export function isMusicPost(post: PostRecord): boolean {
  return post.kind === MUSIC_TEMPLATE || field(content(post), 'template')?.name === MUSIC_TEMPLATE;
}

/** 2. The track uploaded to the service and attached to the post. */
export function velkoTrack(post: PostRecord): Fields | null {
  return first(field(post, 'velko_track'), field(content(post), 'velko_track'));
}

function firstMediaUrl(post: PostRecord, kind: 'image' | 'video'): string | null {
  const media = content(post)?.media;
  if (!Array.isArray(media)) return null;
  const entry = media.map(asFields).find((item) => item?.kind === kind);
  return entry ? safeUrl(entry.url) : null;
}

/** 3. The post's own video. */
export function videoUrl(post: PostRecord): string | null {
  return firstMediaUrl(post, 'video');
}

/** 4. The velko track's moment video, only for a music post without a video of its own. */
export function momentVideoUrl(post: PostRecord): string | null {
  if (!isMusicPost(post) || videoUrl(post) !== null) return null;
  return safeUrl(velkoTrack(post)?.moment_url);
}

function sizedArtwork(value: unknown, size: number): string | null {
  return safeUrl(sizeArtwork(safeUrl(value), size));
}

/** 5. The background picture: the first attached image, else a track's artwork at 1000. */
export function backgroundImage(post: PostRecord): string | null {
  return first(
    firstMediaUrl(post, 'image'),
    sizedArtwork(attachedTrack(post)?.artwork_url, BACKGROUND_SIZE),
    sizedArtwork(velkoTrack(post)?.artwork_url, BACKGROUND_SIZE),
    sizedArtwork(contentTrack(post)?.artwork_url, BACKGROUND_SIZE),
  );
}

/** 6. The rail thumbnail: a track's artwork at 200. */
export function railThumbnail(post: PostRecord): string | null {
  return first(
    sizedArtwork(attachedTrack(post)?.artwork_url, THUMBNAIL_SIZE),
    sizedArtwork(velkoTrack(post)?.artwork_url, THUMBNAIL_SIZE),
  );
}

/** 7. The track title. */
export function trackTitle(post: PostRecord): string | null {
  const velko = velkoTrack(post);
  return first(
    nonEmptyText(attachedTrack(post)?.name),
    nonEmptyText(contentTrack(post)?.title),
    nonEmptyText(contentTrack(post)?.name),
    nonEmptyText(velko?.name),
    nonEmptyText(velko?.title),
  );
}

const handle = (name: string | null) => (name === null ? null : `@${name}`);

/** 8. The artist line. */
export function artistLine(post: PostRecord): string | null {
  const velko = velkoTrack(post);
  return first(
    nonEmptyText(field(attachedTrack(post), 'artist')?.name),
    nonEmptyText(contentTrack(post)?.artist_name),
    handle(nonEmptyText(field(velko, 'owner')?.username)),
    handle(nonEmptyText(velko?.owner_username)),
  );
}

/** 9. Whether the track block shows. */
export function showsTrackBlock(post: PostRecord): boolean {
  return (isMusicPost(post) || post.kind === 'track') && trackTitle(post) !== null;
}

/** 10. The preview audio: a music post's track clip, or the velko song of a picture or video post. */
export function previewAudioUrl(post: PostRecord): string | null {
  const velkoMusic = safeUrl(velkoTrack(post)?.music_url);
  if (isMusicPost(post))
    return first(
      safeUrl(attachedTrack(post)?.preview_url),
      safeUrl(contentTrack(post)?.preview_url),
      velkoMusic,
    );
  if (post.kind === 'image' || post.kind === 'video') return velkoMusic;
  return null;
}

export interface PostTrackRef {
  id: string | null;
  source: string | null;
  sourceId: string | null;
}

/** 11. The track the post refers to. */
export function trackReference(post: PostRecord): PostTrackRef | null {
  const attached = attachedTrack(post);
  if (attached)
    return {
      id: identifier(attached.id),
      source: typeof attached.source === 'string' ? attached.source : null,
      sourceId: identifier(attached.source_id),
    };
  const described = contentTrack(post);
  if (described) {
    const id = identifier(described.id);
    const sourceId = identifier(described.source_id);
    if (id !== null || sourceId !== null)
      return {
        id: id ?? sourceId,
        source: typeof described.source === 'string' ? described.source : null,
        sourceId,
      };
  }
  const velko = velkoTrack(post);
  const velkoId = identifier(velko?.id);
  return velkoId === null ? null : { id: velkoId, source: 'velko', sourceId: null };
}

/** 12. The track's page, when there is one. */
export function postTrackLink(post: PostRecord): string | null {
  const ref = trackReference(post);
  if (!ref || (ref.id === null && ref.sourceId === null)) return null;
  return trackLink({ id: ref.id ?? ref.sourceId ?? '', source: ref.source, sourceId: ref.sourceId });
}

/** 13. The line under the comments heading. */
export function postSubtitle(post: PostRecord): string {
  return (
    first(trackTitle(post), nonEmptyText(caption(post)), `@${ownerUsername(post) ?? UNKNOWN_OWNER}`) ?? ''
  );
}

/** The trimmed caption, empty when there is none. */
export function caption(post: PostRecord): string {
  const text = content(post)?.caption;
  return typeof text === 'string' ? trimText(text) : '';
}

export function ownerUsername(post: PostRecord): string | null {
  return nonEmptyText(field(post, 'owner')?.username);
}

export function ownerAvatar(post: PostRecord): string | null {
  return safeUrl(field(post, 'owner')?.avatar_url);
}

/** 14. The author's page: the own profile for the listener's own posts. */
export function ownerLink(post: PostRecord, viewerId: string | null, fallbackName = 'unknown'): string {
  if (viewerId !== null && viewerId === post.owner_id) return '/me';
  return paths.profile(ownerUsername(post) ?? fallbackName);
}

/** 15. The post's public link on the web origin. */
export function publicPostLink(post: PostRecord, origin: string = settings.webOrigin): string {
  return webLinkOn(origin, paths.post(post.id));
}
