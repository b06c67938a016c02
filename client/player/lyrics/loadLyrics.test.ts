import { describe, expect, it } from 'vitest';
import { ApiError } from '../../api/ApiError';
import { loadLyrics } from './loadLyrics';

const lyrics = { is_synced: false, plain_text: 'La la', lyrics_json: null };

describe('loadLyrics', () => {
  it.each<{ name: string; answer: () => Promise<unknown>; outcome: 'record' | 'none' | 'error' }>([
    { name: 'a reply with lyrics', answer: async () => ({ lyrics }), outcome: 'record' },
    { name: 'a reply without lyrics', answer: async () => ({}), outcome: 'none' },
    { name: 'an empty reply', answer: async () => undefined, outcome: 'none' },
    { name: 'a 404', answer: async () => Promise.reject(new ApiError('Not found', 404)), outcome: 'none' },
    {
      name: 'the service code for missing lyrics',
      answer: async () => Promise.reject(new ApiError('No lyrics', 400, 'MUSIC_VELKO_SONG_LYRICS_NOT_FOUND')),
      outcome: 'none',
    },
    { name: 'a 500', answer: async () => Promise.reject(new ApiError('Boom', 500)), outcome: 'error' },
    {
      name: 'a network failure',
      answer: async () => Promise.reject(new TypeError('offline')),
      outcome: 'error',
    },
  ])('$name gives $outcome', async ({ answer, outcome }) => {
    const paths: string[] = [];
    const pending = loadLyrics('t-7', undefined, (path) => {
      paths.push(path);
      return answer();
    });
    if (outcome === 'error') await expect(pending).rejects.toBeInstanceOf(Error);
    else expect((await pending) === null).toBe(outcome === 'none');
    expect(paths).toEqual(['/music/velko/songs/t-7/lyrics']);
  });
});
