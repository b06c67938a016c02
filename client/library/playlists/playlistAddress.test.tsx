import { screen, waitFor } from '@testing-library/react';
import { Route, Routes } from 'react-router';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { transport } from '../../api/transport';
import { renderWithPlayer } from '../../player/playerTestKit';
import { usePlaylistCache } from '../data/playlistCache';
import { PlaylistPage } from './PlaylistPage';

vi.mock('../../api/transport', () => ({ transport: vi.fn(), releaseBody: vi.fn() }));
vi.mock('../../session/SessionProvider', () => ({ useSession: () => ({ user: { id: 'u1' } }) }));

afterEach(() => usePlaylistCache.getState().reset());

describe('a playlist id from the address bar', () => {
  it('reaches the playlist endpoint encoded, never another endpoint', async () => {
    vi.mocked(transport).mockResolvedValue(
      new Response(JSON.stringify({ success: false, error: { message: 'Playlist not found' } }), {
        status: 404,
      }),
    );
    renderWithPlayer(
      <Routes>
        <Route path="/library/playlists/:playlistId" element={<PlaylistPage />} />
      </Routes>,
      { path: '/library/playlists/x%2F..%2F..%2Fme' },
    );
    expect(await screen.findByText('Playlist not found')).toBeInTheDocument();
    const urls = vi.mocked(transport).mock.calls.map(([url]) => url.split('?')[0]);
    expect(urls).toEqual(['/api/playlists/x%2F..%2F..%2Fme']);
    await waitFor(() => expect(usePlaylistCache.getState().loadingIds).toEqual({}));
  });
});
