import { settings } from './settings';
import { trimText } from '../shared/text/visibleText';

export const EXTERNAL_SOURCES = ['apple_music', 'spotify', 'deezer'] as const;

export const DEFAULT_ARTWORK_SIZE = 300;

/** Fills the `{w}`/`{h}` placeholders of an artwork template with a square size. */
export function sizeArtwork(
  url: string | null | undefined,
  size: number = DEFAULT_ARTWORK_SIZE,
): string | null {
  if (url == null) return null;
  let text = trimText(url);
  if (text === '') return null;
  if (/%7b/i.test(text)) {
    try {
      text = decodeURIComponent(text);
    } catch {
      // Keep the trimmed text when it is not valid percent-encoding.
    }
  }
  const edge = String(size);
  return text.replaceAll('{w}x{h}', `${edge}x${edge}`).replaceAll('{w}', edge).replaceAll('{h}', edge);
}

/** Abbreviates a count: 999, 1.3K, 15K, 2M. */
export function formatCount(value: number): string {
  const n = Math.max(0, Math.floor(Number.isFinite(value) ? value : 0));
  if (n >= 1_000_000) return `${Math.floor(n / 1_000_000)}M`;
  if (n >= 10_000) return `${Math.floor(n / 1_000)}K`;
  if (n >= 1_000) return `${(Math.round(n / 100) / 10).toFixed(1)}K`;
  return String(n);
}

/**
 * A count with its noun, singular for exactly one: "1 follower", "2 followers", "0 followers". The
 * plural is the singular with an "s" unless given ("1 reply", "3 replies").
 */
export function countOf(count: number, singular: string, plural = `${singular}s`): string {
  return `${count} ${count === 1 ? singular : plural}`;
}

export function isExternalSource(source: string | null | undefined): boolean {
  return (EXTERNAL_SOURCES as readonly string[]).includes(source ?? '');
}

export interface TrackRef {
  id: string | number;
  source?: string | null;
  sourceId?: string | number | null;
}

const enc = (id: string | number): string => encodeURIComponent(String(id));

/** The interface path of a track's page. */
export function trackLink(track: TrackRef): string {
  if (isExternalSource(track.source)) {
    const external = track.sourceId != null && track.sourceId !== '' ? track.sourceId : track.id;
    return `/tracks/apple/${enc(external)}`;
  }
  return `/tracks/${enc(track.id)}`;
}

/** Pure form of {@link webLink} with the origin given. */
export function webLinkOn(origin: string, path: string | null | undefined): string {
  if (path == null || path === '') return origin;
  if (path.startsWith('http://') || path.startsWith('https://')) return path;
  return `${origin}${path.startsWith('/') ? path : `/${path}`}`;
}

/** An absolute URL on the web origin for an interface path (absolute URLs pass unchanged). */
export function webLink(path?: string | null): string {
  return webLinkOn(settings.webOrigin, path);
}

/** Makes an image URL absolute: protocol-relative URLs gain https:, paths gain the web origin. */
export function absoluteImageUrl(url: string | null | undefined): string | null {
  if (url == null) return null;
  const text = trimText(url);
  if (text === '') return null;
  if (text.startsWith('http://') || text.startsWith('https://')) return text;
  if (text.startsWith('//')) return `https:${text}`;
  return webLink(text);
}

/**
 * Interface paths of the items a screen links to; for shareable items the same paths are the public
 * links on the web origin.
 */
export const paths = {
  profile: (username: string) => `/u/${enc(username)}`,
  post: (postId: string | number) => `/p/${enc(postId)}`,
  velkoTrack: (trackId: string | number) => `/tracks/${enc(trackId)}`,
  appleTrack: (sourceId: string | number) => `/tracks/apple/${enc(sourceId)}`,
  playlist: (playlistId: string | number) => `/library/playlists/${enc(playlistId)}`,
  velkoRelease: (releaseId: string | number) => `/albums/velko/${enc(releaseId)}`,
  appleAlbum: (sourceId: string | number) => `/albums/apple/${enc(sourceId)}`,
  appleArtist: (sourceId: string | number) => `/artists/apple/${enc(sourceId)}`,
  conversation: (conversationId: string) => `/inbox/${enc(conversationId)}`,
} as const;

export type ShareableItem = keyof typeof paths;

/** The public web link of a shareable item. */
export function publicLink(item: ShareableItem, id: string | number): string {
  return webLink(paths[item](id as never));
}

export type AppleMusicKind = 'song' | 'album' | 'artist';

/** An item's page on the Apple Music web site (an outside link, opened in the system browser). */
export function appleMusicLink(
  kind: AppleMusicKind,
  sourceId: string | number,
  host: string = settings.appleMusicWebHost,
): string {
  return `https://${host}/us/${kind}/${enc(sourceId)}`;
}

/** A catalogue item as the Apple Music rails and lists hold it. */
export interface AppleItemRef {
  id: string;
  source: string;
  source_id: string | null;
}

/** The interface path of an Apple Music song, album or artist of the rails and lists. */
export function appleItemPath(kind: AppleMusicKind, item: AppleItemRef): string {
  const sourceId = item.source_id ?? item.id;
  switch (kind) {
    case 'song':
      return trackLink({ id: item.id, source: item.source || 'apple_music', sourceId: item.source_id });
    case 'album':
      return paths.appleAlbum(sourceId);
    case 'artist':
      return paths.appleArtist(sourceId);
  }
}
