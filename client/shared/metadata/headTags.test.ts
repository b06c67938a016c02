import { beforeEach, describe, expect, it } from 'vitest';
import { settings } from '../../api/settings';
import { applyPageMetadata, DEFAULT_DESCRIPTION, headTagsFor, type PageMetadata } from './headTags';

const origin = settings.webOrigin;

function tagValue(selector: string, attribute = 'content'): string | null {
  return document.head.querySelector(selector)?.getAttribute(attribute) ?? null;
}

beforeEach(() => {
  document.head.innerHTML = `
    <meta name="description" content="index default">
    <meta property="og:title" content="Velko Music">
    <meta property="og:image" content="/brand/logo.png">`;
  document.title = '';
});

describe('headTagsFor', () => {
  it.each<[string, PageMetadata, string, Record<string, string>]>([
    [
      'blank description and no url',
      { title: 'Library · Velko Music', description: '   ' },
      '/library?x=1',
      {
        description: DEFAULT_DESCRIPTION,
        'og:url': `${origin}/library?x=1`,
        canonical: `${origin}/library?x=1`,
        'og:type': 'website',
        'og:image': settings.defaultShareImage,
      },
    ],
    [
      'relative image and own url',
      { title: 'T', description: ' Hi ', image: '/img/a.jpg', url: '/u/a', type: 'profile' },
      '/me',
      {
        description: 'Hi',
        'og:image': `${origin}/img/a.jpg`,
        'og:url': `${origin}/u/a`,
        'og:type': 'profile',
      },
    ],
    [
      'protocol-relative image and absolute url',
      { title: 'T', image: '//cdn.test/a.jpg', url: 'https://velko.test/p/1' },
      '/p/1',
      {
        'og:image': 'https://cdn.test/a.jpg',
        'twitter:image': 'https://cdn.test/a.jpg',
        canonical: 'https://velko.test/p/1',
      },
    ],
  ])('%s', (_, meta, current, expected) => {
    const tags = Object.fromEntries(headTagsFor(meta, current).map((tag) => [tag.key, tag.value]));
    expect(tags).toMatchObject(expected);
    expect(tags).toMatchObject({
      'og:title': meta.title,
      'twitter:title': meta.title,
      'og:image:alt': meta.title,
    });
    expect(Object.keys(tags)).toHaveLength(14);
  });
});

describe('applyPageMetadata', () => {
  it('takes over the defaults of the page, marks them, and never duplicates a tag across screens', () => {
    applyPageMetadata(document, { title: 'Home · Velko Music' }, '/home');
    applyPageMetadata(document, { title: 'Settings · Velko Music', description: 'Prefs' }, '/settings');
    expect(document.title).toBe('Settings · Velko Music');
    expect(document.head.querySelectorAll('meta[property="og:title"]')).toHaveLength(1);
    expect(document.head.querySelectorAll('meta[name="description"]')).toHaveLength(1);
    expect(document.head.querySelectorAll('link[rel="canonical"]')).toHaveLength(1);
    expect(tagValue('meta[property="og:title"]')).toBe('Settings · Velko Music');
    expect(tagValue('meta[name="description"]')).toBe('Prefs');
    expect(tagValue('link[rel="canonical"]', 'href')).toBe(`${origin}/settings`);
    expect(document.head.querySelectorAll('[data-velko-meta="1"]')).toHaveLength(14);
  });

  it('prefers the marked element over an earlier unmarked one', () => {
    const marked = document.createElement('meta');
    marked.setAttribute('property', 'og:title');
    marked.setAttribute('data-velko-meta', '1');
    document.head.appendChild(marked);
    applyPageMetadata(document, { title: 'Discover · Velko Music' }, '/discover');
    expect(marked.getAttribute('content')).toBe('Discover · Velko Music');
    expect(document.head.querySelector('meta[property="og:title"]')?.getAttribute('content')).toBe(
      'Velko Music',
    );
  });
});
