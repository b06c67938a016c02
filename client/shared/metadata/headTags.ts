import { absoluteImageUrl, webLink } from '../../api/display';
import { settings } from '../../api/settings';
import { trimText } from '../text/visibleText';

export const SITE_NAME = 'Velko Music';
export const TITLE_SUFFIX = ' · Velko Music';
export const DEFAULT_DESCRIPTION = 'Velko Music — discover underground music.';
export const META_MARKER = 'data-velko-meta';

export interface PageMetadata {
  title: string;
  description?: string | null;
  image?: string | null;
  url?: string | null;
  type?: string | null;
}

export interface HeadTag {
  element: 'meta' | 'link';
  keyAttribute: 'name' | 'property' | 'rel';
  key: string;
  value: string;
}

/** Pure: the tags that describe a screen, from its declaration and the current path and query. */
export function headTagsFor(meta: PageMetadata, currentPathAndQuery: string): HeadTag[] {
  const description = trimText(meta.description ?? '') || DEFAULT_DESCRIPTION;
  const url = webLink(meta.url ?? currentPathAndQuery);
  const image = absoluteImageUrl(meta.image) ?? settings.defaultShareImage;
  const type = meta.type || 'website';
  const byName = (key: string, value: string): HeadTag => ({
    element: 'meta',
    keyAttribute: 'name',
    key,
    value,
  });
  const byProperty = (key: string, value: string): HeadTag => ({
    element: 'meta',
    keyAttribute: 'property',
    key,
    value,
  });
  return [
    byName('description', description),
    byProperty('og:site_name', SITE_NAME),
    byProperty('og:locale', 'en_US'),
    byProperty('og:type', type),
    byProperty('og:title', meta.title),
    byProperty('og:description', description),
    byProperty('og:url', url),
    byProperty('og:image', image),
    byProperty('og:image:alt', meta.title),
    byName('twitter:card', 'summary_large_image'),
    byName('twitter:title', meta.title),
    byName('twitter:description', description),
    byName('twitter:image', image),
    { element: 'link', keyAttribute: 'rel', key: 'canonical', value: url },
  ];
}

function findTag(head: HTMLHeadElement, tag: HeadTag): Element | null {
  const candidates = [...head.querySelectorAll(tag.element)].filter(
    (element) => element.getAttribute(tag.keyAttribute) === tag.key,
  );
  return candidates.find((element) => element.hasAttribute(META_MARKER)) ?? candidates[0] ?? null;
}

/** Writes one tag: the marked element first, else the page's default, else a new one. */
export function writeHeadTag(doc: Document, tag: HeadTag): void {
  let element = findTag(doc.head, tag);
  if (!element) {
    element = doc.createElement(tag.element);
    element.setAttribute(tag.keyAttribute, tag.key);
    doc.head.appendChild(element);
  }
  element.setAttribute(META_MARKER, '1');
  element.setAttribute(tag.element === 'link' ? 'href' : 'content', tag.value);
}

/** Applies a screen's declaration to the document: its title and every head tag. */
export function applyPageMetadata(doc: Document, meta: PageMetadata, currentPathAndQuery: string): void {
  doc.title = meta.title;
  for (const tag of headTagsFor(meta, currentPathAndQuery)) writeHeadTag(doc, tag);
}
