import { describe, expect, it } from 'vitest';
import { arrangementFor } from './arrangement';
import { frameModesFor, screenScrollsItself } from './frameModes';
import { NAV_LINKS, isNavLinkActive } from './navLinks';

describe('arrangement by window width', () => {
  it.each([
    [1400, 'wide'],
    [1101, 'wide'],
    [1100, 'medium'],
    [1000, 'medium'],
    [901, 'medium'],
    [900, 'narrow'],
    [800, 'narrow'],
    [320, 'narrow'],
  ] as const)('%s px is %s', (width, expected) => {
    expect(arrangementFor(width)).toBe(expected);
  });
});

describe('frame modes', () => {
  it.each([
    // matched path, real path, post modal open, feed, inbox, post
    ['/home', '/home', false, true, false, false],
    ['/home/x', '/home/x', false, false, false, false],
    ['/inbox', '/inbox', false, false, true, false],
    ['/inbox/new', '/inbox/new', false, false, true, false],
    ['/inbox/c-17', '/inbox/c-17', false, false, true, false],
    ['/inboxes', '/inboxes', false, false, false, false],
    ['/p/9', '/p/9', false, false, false, true],
    ['/u/ana', '/p/9', true, false, false, false], // modal over a profile
    ['/home', '/p/9', true, true, false, false], // modal over the feed keeps feed mode
    ['/library', '/library', false, false, false, false],
  ])('%s (real %s, modal %s)', (matched, real, modal, feed, inbox, post) => {
    const modes = frameModesFor(matched, real, modal);
    expect(modes).toEqual({ feed, inbox, post });
    expect(screenScrollsItself(modes)).toBe(feed || inbox || post);
  });
});

describe('navigation link highlight', () => {
  const activeFor = (path: string) =>
    NAV_LINKS.filter((link) => isNavLinkActive(link.path, path)).map((link) => link.label);

  it.each([
    ['/home', ['Home']],
    ['/discover', ['Discover']],
    ['/library', ['Library']],
    ['/library/playlists/9', ['Library']],
    ['/inbox', ['Messages']],
    ['/inbox/new', ['Messages']],
    ['/inbox/abc', ['Messages']],
    ['/me', ['Profile']],
    ['/me/edit', ['Profile']],
    ['/me/', ['Profile']],
    ['/media', []],
    ['/settings', []],
    ['/u/someone', []],
  ])('%s highlights %j', (path, expected) => {
    expect(activeFor(path)).toEqual(expected);
  });
});
