import { matchRoutes } from 'react-router';
import { describe, expect, it, vi } from 'vitest';
import { frameRoutes, openRoutes, postModalRoutes } from './routes';

vi.mock('../api/transport', () => ({ transport: vi.fn() }));

const documentedOpen = ['/', '/login', '/signup', '/forgot-password'];
const documentedFrame = [
  '/home',
  '/discover',
  '/library',
  '/library/apple/search',
  '/library/apple/browse',
  '/library/playlists/:playlistId/add',
  '/library/playlists/:playlistId',
  '/inbox',
  '/inbox/new',
  '/inbox/requests',
  '/inbox/:conversationId',
  '/me',
  '/me/edit',
  '/me/connections',
  '/u/:username',
  '/u/:username/connections',
  '/albums/apple/:sourceId',
  '/albums/velko/:releaseId',
  '/artists/apple/:sourceId',
  '/settings',
  '/tracks/apple/:sourceId',
  '/tracks/:trackId/comments',
  '/tracks/:trackId/lyrics',
  '/tracks/:trackId',
  '/p/:postId',
];

const pathsOf = (routes: { path?: string }[]) => routes.map((route) => route.path);

describe('route table', () => {
  it.each([
    ['open routes', openRoutes, documentedOpen],
    ['frame routes', frameRoutes, documentedFrame],
    ['post modal routes', postModalRoutes, ['/p/:postId']],
  ])('%s hold only documented paths, each once, every one with a screen', (_, routes, documented) => {
    const paths = pathsOf(routes);
    expect(paths.filter((path) => !documented.includes(path ?? ''))).toEqual([]);
    expect(new Set(paths).size).toBe(paths.length);
    for (const route of routes) expect(route.element ?? route.Component ?? route.lazy).toBeTruthy();
  });

  it('registers every open route', () => {
    expect([...pathsOf(openRoutes)].sort()).toEqual([...documentedOpen].sort());
  });

  // Static segments win over parameters, so nested screens are not taken for the screen above them.
  it.each([
    ['/tracks/123/lyrics', '/tracks/:trackId/lyrics'],
    ['/tracks/apple/123', '/tracks/apple/:sourceId'],
    ['/tracks/123', '/tracks/:trackId'],
    ['/library/playlists/9/add', '/library/playlists/:playlistId/add'],
    ['/library/playlists/9', '/library/playlists/:playlistId'],
    ['/library/apple/browse', '/library/apple/browse'],
    ['/albums/velko/rel_1', '/albums/velko/:releaseId'],
  ])('%s opens the screen of %s', (path, expected) => {
    const matches = matchRoutes(frameRoutes, path);
    expect(matches?.at(-1)?.route.path).toBe(expected);
  });

  it('matches no screen for a path outside the table', () => {
    expect(matchRoutes(frameRoutes, '/nothing/here')).toBeNull();
  });
});
