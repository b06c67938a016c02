import { beforeEach, describe, expect, it, vi } from 'vitest';
import { apiRequestPaged } from '../../api/request';
import { fetchMyMusic, fetchTrendingPreview } from './libraryRequests';

vi.mock('../../api/request', () => ({ apiRequestPaged: vi.fn() }));
const paged = vi.mocked(apiRequestPaged);

beforeEach(() => {
  paged.mockReset();
});

describe('library list requests', () => {
  it('asks for liked and saved songs together and reads their songs', async () => {
    paged.mockImplementation(async (path) => ({
      result: {
        songs: [{ id: path.includes('liked') ? 'l1' : 's1', source: 'apple_music' }, { name: 'no id' }],
      },
      pagination: null,
    }));
    const music = await fetchMyMusic();
    expect(paged.mock.calls).toEqual([
      ['/music/me/liked', { query: { type: 'songs', limit: 12 } }],
      ['/music/me/saved', { query: { type: 'songs', limit: 12 } }],
    ]);
    expect(music.likedSongs.map((s) => s.id)).toEqual(['l1']);
    expect(music.savedSongs.map((s) => s.id)).toEqual(['s1']);
  });

  it('asks for the three trending lists with limit 8 over 14 days and reads each under its own name', async () => {
    paged.mockImplementation(async (path) => ({
      result: { songs: [{ id: 'so' }], albums: [{ id: 'al' }], artists: [{ id: 'ar' }], [path]: 'x' },
      pagination: null,
    }));
    const preview = await fetchTrendingPreview();
    expect(paged.mock.calls.map(([path, options]) => [path, options])).toEqual([
      ['/music/library/songs', { query: { limit: 8, windowDays: 14 } }],
      ['/music/library/albums', { query: { limit: 8, windowDays: 14 } }],
      ['/music/library/artists', { query: { limit: 8, windowDays: 14 } }],
    ]);
    expect([
      preview.trendingSongs[0]?.id,
      preview.trendingAlbums[0]?.id,
      preview.trendingArtists[0]?.id,
    ]).toEqual(['so', 'al', 'ar']);
  });

  it('one failed list fails the whole load', async () => {
    paged
      .mockResolvedValueOnce({ result: { songs: [] }, pagination: null })
      .mockRejectedValueOnce(new Error('down'));
    await expect(fetchMyMusic()).rejects.toThrow('down');
  });
});
