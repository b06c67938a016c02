import { beforeEach, describe, expect, it, vi } from 'vitest';
import { apiRequest } from '../../api/request';
import {
  addPlaylistItem,
  createPlaylistRequest,
  deletePlaylistRequest,
  fetchMyPlaylistsPage,
  fetchPlaylistPage,
  fetchTrackMemberships,
  removePlaylistItemRequest,
  searchVelkoTracks,
  setPlaylistCover,
  updatePlaylistRequest,
} from './playlistRequests';
import { fetchOwnProfile } from './profileRequests';

vi.mock('../../api/request', () => ({ apiRequest: vi.fn() }));
const request = vi.mocked(apiRequest);

beforeEach(() => {
  request.mockReset();
});

describe('what is sent', () => {
  const body = { name: 'n', visibility: 'public' as const, has_image: false };
  it.each([
    [
      'first page of own playlists',
      () => fetchMyPlaylistsPage(null),
      '/me/playlists',
      { query: { limit: 30, cursor: null } },
    ],
    [
      'later page of own playlists',
      () => fetchMyPlaylistsPage('c 1'),
      '/me/playlists',
      { query: { limit: 30, cursor: 'c 1' } },
    ],
    [
      'playlist page, id encoded',
      () => fetchPlaylistPage('a b', 'n1'),
      '/playlists/a%20b',
      { query: { limit: 30, cursor: 'n1' } },
    ],
    ['delete', () => deletePlaylistRequest('p1'), '/playlists/p1/delete', { method: 'POST' }],
    [
      'remove item',
      () => removePlaylistItemRequest('p1', 'i2'),
      '/playlists/p1/items/i2/delete',
      { method: 'POST' },
    ],
    [
      'add item',
      () => addPlaylistItem('p1', 't3'),
      '/playlists/p1/items/add',
      { method: 'POST', body: { velkoTrackId: 't3' }, once: true },
    ],
    [
      'membership',
      () => fetchTrackMemberships('t3'),
      '/me/playlists/track-membership',
      { query: { velkoTrackId: 't3' } },
    ],
    [
      'search, default 20',
      () => searchVelkoTracks('lo fi'),
      '/music/velko/search',
      { query: { q: 'lo fi', limit: 20 } },
    ],
    [
      'search, given limit',
      () => searchVelkoTracks('x', 12),
      '/music/velko/search',
      { query: { q: 'x', limit: 12 } },
    ],
    ['create', () => createPlaylistRequest(body), '/playlists/create', { method: 'POST', body, once: true }],
    ['update', () => updatePlaylistRequest('p1', body), '/playlists/p1/update', { method: 'POST', body }],
    [
      'cover',
      () => setPlaylistCover('p1', 'https://c/x.jpg'),
      '/playlists/p1/image',
      { method: 'POST', body: { image_url: 'https://c/x.jpg' } },
    ],
  ])('%s', async (_n, call, path, options) => {
    request.mockResolvedValue({ playlist: { id: 'p1' } });
    await call();
    expect(request).toHaveBeenCalledWith(path, options);
  });
});

describe('what is read', () => {
  it.each([
    [
      'full page',
      { playlists: [{ id: 'a' }, { name: 'no id' }], pagination: { nextCursor: 'c2', hasMore: true } },
      ['a'],
      'c2',
      true,
    ],
    ['no list, no pagination', {}, [], null, false],
    ['nothing at all', undefined, [], null, false],
  ])('own playlists: %s', async (_n, reply, ids, cursor, hasMore) => {
    request.mockResolvedValue(reply);
    const page = await fetchMyPlaylistsPage(null);
    expect(page.playlists.map((p) => p.id)).toEqual(ids);
    expect(page.nextCursor).toBe(cursor);
    expect(page.hasMore).toBe(hasMore);
  });

  it('a playlist reply without a playlist is a failure', async () => {
    request.mockResolvedValue({ items: [] });
    await expect(fetchPlaylistPage('p1', null)).rejects.toThrow();
  });

  it.each([
    [
      'memberships list',
      { memberships: [{ playlistId: 'p', itemId: 'i' }, { playlistId: 'q' }] },
      [{ playlistId: 'p', itemId: 'i' }],
    ],
    ['memberships not a list', { memberships: { playlistId: 'p' } }, []],
  ])('membership: %s', async (_n, reply, expected) => {
    request.mockResolvedValue(reply);
    await expect(fetchTrackMemberships('t')).resolves.toEqual(expected);
  });

  it.each([
    ['tracks', { tracks: [{ id: 't1' }], songs: [{ id: 's1' }] }, ['t1']],
    ['songs when tracks is absent', { songs: [{ id: 's1' }] }, ['s1']],
    ['neither', { results: [{ id: 'r' }] }, []],
  ])('search reads %s', async (_n, reply, ids) => {
    request.mockResolvedValue(reply);
    expect((await searchVelkoTracks('ab')).map((t) => t.id)).toEqual(ids);
  });

  it.each([
    ['playlist.id first', { playlist: { id: 'a' }, playlistId: 'b', upload: { uploadUrl: 'u' } }, 'a'],
    ['playlistId otherwise', { playlistId: 'b' }, 'b'],
    ['none', { ok: true }, null],
  ])('creation reply: %s', async (_n, reply, id) => {
    request.mockResolvedValue(reply);
    const read = await createPlaylistRequest({ name: 'n', visibility: 'public', has_image: false });
    expect(read.playlistId).toBe(id);
  });

  it('own profile comes from the reply user; a reply without one is a failure', async () => {
    request.mockResolvedValueOnce({ user: { id: 'u1', username: 'demo' } });
    await expect(fetchOwnProfile()).resolves.toMatchObject({
      id: 'u1',
      username: 'demo',
      profile_type: null, // none stored: read as it is
    });
    expect(request).toHaveBeenLastCalledWith('/me', { signal: undefined });
    request.mockResolvedValueOnce({});
    await expect(fetchOwnProfile()).rejects.toThrow();
  });
});
