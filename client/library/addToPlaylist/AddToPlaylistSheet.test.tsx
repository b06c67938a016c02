import { act, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../api/ApiError';
import { usePlaylistCache } from '../data/playlistCache';
import { initialPlaylistCacheState } from '../data/playlistCacheState';
import type * as playlistRequests from '../service/playlistRequests';
import { addPlaylistItem, fetchTrackMemberships } from '../service/playlistRequests';
import { deferred } from '../../shared/testing/deferred';
import { summary } from '../testing/records';
import { AddToPlaylistSheet } from './AddToPlaylistSheet';

vi.mock('../service/playlistRequests', async (importOriginal) => ({
  ...(await importOriginal<typeof playlistRequests>()),
  fetchTrackMemberships: vi.fn(),
  addPlaylistItem: vi.fn(),
}));
const memberships = vi.mocked(fetchTrackMemberships);
const add = vi.mocked(addPlaylistItem);
const loadMyPlaylists = vi.fn(async () => {});
const loadPlaylist = vi.fn(async () => {});
const removeItem = vi.fn<(id: string, itemId: string) => Promise<void>>();

beforeEach(() => {
  memberships.mockReset();
  add.mockReset();
  removeItem.mockReset();
  loadMyPlaylists.mockClear();
  loadPlaylist.mockClear();
  usePlaylistCache.setState({
    ...initialPlaylistCacheState,
    myPlaylists: [summary('p1', { name: 'Has it', track_count: 4 }), summary('p2', { name: 'Lacks it' })],
    loadMyPlaylists,
    loadPlaylist,
    removeItem,
  });
});

const row = (name: string) => screen.getByRole('button', { name: new RegExp(name) });

describe('add-to-playlist sheet', () => {
  it('force-reloads the own list with the membership and marks the rows that hold the track', async () => {
    memberships.mockResolvedValue([{ playlistId: 'p1', itemId: 'i9' }]);
    render(<AddToPlaylistSheet trackId="t1" onClose={vi.fn()} />);
    expect(screen.getByText('Loading…')).toBeInTheDocument();
    await waitFor(() => expect(screen.queryByText('Loading…')).not.toBeInTheDocument());
    expect(loadMyPlaylists).toHaveBeenCalledWith(true);
    expect(memberships).toHaveBeenCalledWith('t1', expect.any(AbortSignal));
    expect(row('Has it')).toHaveAttribute('aria-pressed', 'true');
    expect(row('Has it')).toHaveTextContent('4 tracks');
    expect(row('Lacks it')).toHaveAttribute('aria-pressed', 'false');
    expect(row('Lacks it')).toHaveTextContent('Playlist');
  });

  it('adding marks the row only after the membership was read again, then reloads both caches', async () => {
    memberships.mockResolvedValueOnce([]);
    const reread = deferred<{ playlistId: string; itemId: string }[]>();
    memberships.mockReturnValueOnce(reread.promise);
    add.mockResolvedValue();
    render(<AddToPlaylistSheet trackId="t1" onClose={vi.fn()} />);
    await waitFor(() => expect(screen.queryByText('Loading…')).not.toBeInTheDocument());
    await userEvent.click(row('Lacks it'));
    expect(add).toHaveBeenCalledWith('p2', 't1');
    expect(row('Lacks it')).toHaveAttribute('aria-pressed', 'false');
    expect(row('Lacks it')).toBeDisabled();
    await userEvent.click(row('Has it'));
    expect(add).toHaveBeenCalledTimes(1);
    await act(async () => reread.resolve([{ playlistId: 'p2', itemId: 'new' }]));
    expect(row('Lacks it')).toHaveAttribute('aria-pressed', 'true');
    expect(loadPlaylist).toHaveBeenCalledWith('p2', true);
    expect(loadMyPlaylists).toHaveBeenLastCalledWith(true);
  });

  it('removing goes through the playlist cache by item id and drops the mark', async () => {
    memberships.mockResolvedValue([{ playlistId: 'p1', itemId: 'i9' }]);
    removeItem.mockResolvedValue();
    render(<AddToPlaylistSheet trackId="t1" onClose={vi.fn()} />);
    await waitFor(() => expect(row('Has it')).toHaveAttribute('aria-pressed', 'true'));
    await userEvent.click(row('Has it'));
    expect(removeItem).toHaveBeenCalledWith('p1', 'i9');
    expect(row('Has it')).toHaveAttribute('aria-pressed', 'false');
  });

  it.each([
    ['load', 'Couldnt load playlists', new Error('')],
    ['load with service message', 'Not allowed', new ApiError('Not allowed', 403)],
  ])('a failed %s shows "%s"', async (_n, message, failure) => {
    memberships.mockRejectedValue(failure);
    render(<AddToPlaylistSheet trackId="t1" onClose={vi.fn()} />);
    expect(await screen.findByRole('alert')).toHaveTextContent(message);
  });

  it('a failed change shows "Couldnt update playlist" and leaves the marks as they were', async () => {
    memberships.mockResolvedValue([{ playlistId: 'p1', itemId: 'i9' }]);
    removeItem.mockRejectedValue(new Error(''));
    render(<AddToPlaylistSheet trackId="t1" onClose={vi.fn()} />);
    await waitFor(() => expect(row('Has it')).toHaveAttribute('aria-pressed', 'true'));
    await userEvent.click(row('Has it'));
    expect(await screen.findByRole('alert')).toHaveTextContent('Couldnt update playlist');
    expect(row('Has it')).toHaveAttribute('aria-pressed', 'true');
    expect(row('Has it')).toBeEnabled();
  });

  it('without playlists it asks to make one first', async () => {
    usePlaylistCache.setState({ myPlaylists: [] });
    memberships.mockResolvedValue([]);
    render(<AddToPlaylistSheet trackId="t1" onClose={vi.fn()} />);
    expect(await screen.findByText('Make a playlist first from Library.')).toBeInTheDocument();
  });
});
