import { absoluteImageUrl, paths, sizeArtwork, webLink } from '../../api/display';
import type { PageMetadata } from '../../shared/metadata/headTags';
import { trimText } from '../../shared/text/visibleText';

const SHARE_IMAGE_SIZE = 600;

/** Title, description, image, link and type of a profile page. */
export function profileMetadata(
  name: string,
  username: string,
  bio: string | null | undefined,
  avatarUrl: string | null | undefined,
): PageMetadata {
  return {
    title: `${name} · Velko Music`,
    description: trimText(bio ?? '') || `@${username} on Velko Music`,
    image: absoluteImageUrl(sizeArtwork(avatarUrl, SHARE_IMAGE_SIZE)),
    url: webLink(paths.profile(username)),
    type: 'profile',
  };
}
