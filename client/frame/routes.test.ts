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
});
