import type { PageMetadata } from '../../shared/metadata/headTags';
import type { PostRecord } from '../records/feedItem';
import { backgroundImage, caption, ownerUsername, publicPostLink, trackTitle } from '../records/postRules';

const SUFFIX = ' · Velko Music';

/** The post page's title and share tags (an article). */
export function postMetadata(post: PostRecord | null): PageMetadata {
  if (!post) return { title: `Post${SUFFIX}`, type: 'article' };
  const title = trackTitle(post);
  const username = ownerUsername(post);
  const text = caption(post);
  let description = 'Post on Velko Music';
  if (text) description = text;
  else if (title && username) description = `${title} — shared by @${username}`;
  else if (username) description = `Post by @${username} on Velko Music`;
  return {
    title: title ? `${title}${SUFFIX}` : username ? `Post by @${username}${SUFFIX}` : `Post${SUFFIX}`,
    description,
    image: backgroundImage(post),
    url: publicPostLink(post),
    type: 'article',
  };
}
