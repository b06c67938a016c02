import { act, fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter, Route, Routes } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../api/ApiError';
import { usePlaylistCache } from '../data/playlistCache';
import type * as playlistRequests from '../service/playlistRequests';
import { addPlaylistItem, searchVelkoTracks } from '../service/playlistRequests';
import { deferred } from '../../shared/testing/deferred';
import { track } from '../testing/records';
import { AddTracksPage } from './AddTracksPage';

vi.mock('../service/playlistRequests', async (importOriginal) => ({
  ...(await importOriginal<typeof playlistRequests>()),
  searchVelkoTracks: vi.fn(),
  addPlaylistItem: vi.fn(),
}));
const search = vi.mocked(searchVelkoTracks);
const add = vi.mocked(addPlaylistItem);
const loadPlaylist = vi.fn(async () => {});
const loadMyPlaylists = vi.fn(async () => {});

beforeEach(() => {
  vi.useFakeTimers();
  search.mockReset();
  add.mockReset();
  loadPlaylist.mockClear();
  loadMyPlaylists.mockClear();
  usePlaylistCache.setState({ loadPlaylist, loadMyPlaylists });
});

afterEach(() => {
  vi.useRealTimers();
});

function renderPage() {
  render(
    <MemoryRouter initialEntries={['/library/playlists/p1/add']}>
      <Routes>
        <Route path="/library/playlists/:playlistId/add" element={<AddTracksPage />} />
      </Routes>
    </MemoryRouter>,
  );
  return screen.getByRole('searchbox', { name: 'Search Velko songs' });
}

function type(field: HTMLElement, text: string) {
  fireEvent.change(field, { target: { value: text } });
}

async function settle(ms: number) {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
}

describe('searching', () => {
  it('one character sends nothing; two search 240 ms after the last keystroke', async () => {
    search.mockResolvedValue([]);
    const field = renderPage();
    type(field, 'a');
    await settle(1000);
    expect(search).not.toHaveBeenCalled();
    expect(screen.queryByText('Searching…')).not.toBeInTheDocument();
    type(field, 'ab');
    expect(screen.getByText('Searching…')).toBeInTheDocument();
    await settle(239);
    expect(search).not.toHaveBeenCalled();
    await settle(1);
    expect(search).toHaveBeenCalledWith('ab', 20, expect.any(AbortSignal));
    expect(screen.getByText('No tracks found.')).toBeInTheDocument();
  });

  it('three keystrokes 100 ms apart send one search, with the trimmed query', async () => {
    search.mockResolvedValue([track('t1')]);
    const field = renderPage();
    for (const text of [' lo', ' lo ', ' lo f ']) {
      type(field, text);
      await settle(100);
    }
    await settle(240);
    expect(search).toHaveBeenCalledTimes(1);
    expect(search).toHaveBeenCalledWith('lo f', 20, expect.any(AbortSignal));
    expect(screen.getByText('Track t1')).toBeInTheDocument();
  });

  it('an answer to an earlier search arriving after a later one is dropped', async () => {
    const first = deferred<ReturnType<typeof track>[]>();
    search.mockReturnValueOnce(first.promise).mockResolvedValueOnce([track('new')]);
    const field = renderPage();
    type(field, 'old');
    await settle(240);
    type(field, 'new');
    await settle(240);
    await act(async () => first.resolve([track('old')]));
    expect(screen.getByText('Track new')).toBeInTheDocument();
    expect(screen.queryByText('Track old')).not.toBeInTheDocument();
  });

  it.each([
    ['service message', new ApiError('Search is resting', 503), 'Search is resting'],
    ['fallback', new Error(''), 'Search failed'],
  ])('a failure shows the %s and empties the results', async (_n, failure, message) => {
    search.mockResolvedValueOnce([track('t1')]).mockRejectedValueOnce(failure);
    const field = renderPage();
    type(field, 'ab');
    await settle(240);
    type(field, 'abc');
    await settle(240);
    expect(screen.getByRole('alert')).toHaveTextContent(message);
    expect(screen.queryByText('Track t1')).not.toBeInTheDocument();
    expect(screen.queryByText('No tracks found.')).not.toBeInTheDocument();
  });

  it.each([
    [{ display_name: 'Dee', username: 'd' }, 'Dee'],
    [{ display_name: '', username: 'dee' }, 'dee'],
    [{ display_name: '', username: '' }, 'Velko'],
    [null, 'Velko'],
  ])('owner %j reads %s', async (owner, line) => {
    search.mockResolvedValue([track('t1', { owner })]);
    type(renderPage(), 'ab');
    await settle(240);
    expect(screen.getByRole('listitem')).toHaveTextContent(line);
  });
});

describe('adding', () => {
  it('one add at a time; success marks "Added" and starts forced reloads of the playlist and the list', async () => {
    search.mockResolvedValue([track('t1'), track('t2')]);
    const pending = deferred<void>();
    add.mockReturnValueOnce(pending.promise);
    type(renderPage(), 'ab');
    await settle(240);
    const [first, second] = screen.getAllByRole('button', { name: 'Add track' });
    fireEvent.click(first!);
    expect(first).toBeDisabled();
    fireEvent.click(second!);
    expect(add).toHaveBeenCalledTimes(1);
    expect(add).toHaveBeenCalledWith('p1', 't1');
    await act(async () => pending.resolve());
    expect(screen.getByRole('button', { name: 'Added' })).toBeDisabled();
    expect(loadPlaylist).toHaveBeenCalledWith('p1', true);
    expect(loadMyPlaylists).toHaveBeenCalledWith(true);
    expect(screen.getByRole('button', { name: 'Add track' })).toBeEnabled();
  });

  it('a failure shows "Couldnt add track" and the track stays addable', async () => {
    search.mockResolvedValue([track('t1')]);
    add.mockRejectedValueOnce(new Error(''));
    type(renderPage(), 'ab');
    await settle(240);
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Add track' })));
    expect(screen.getByRole('alert')).toHaveTextContent('Couldnt add track');
    expect(screen.getByRole('button', { name: 'Add track' })).toBeEnabled();
    expect(loadPlaylist).not.toHaveBeenCalled();
  });

  it.each([
    ['a pointer click', 'pointer'],
    ['the keyboard', 'keyboard'],
  ])('an add by %s leaves the focus in the search field', async (_how, way) => {
    search.mockResolvedValue([track('t1'), track('t2')]);
    add.mockResolvedValue(undefined);
    const field = renderPage();
    type(field, 'ab');
    await settle(240);
    const [first] = screen.getAllByRole('button', { name: 'Add track' });
    vi.useRealTimers(); // user-event drives the pointer and keys on the real clock
    const user = userEvent.setup();
    await user.click(field);
    if (way === 'pointer') {
      await user.click(first!);
    } else {
      await user.tab();
      expect(first).toHaveFocus();
      await user.keyboard('{Enter}');
    }
    expect(await screen.findByRole('button', { name: 'Added' })).toBeDisabled();
    expect(field).toHaveFocus();
  });
});
