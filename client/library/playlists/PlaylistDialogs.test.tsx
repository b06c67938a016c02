import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../api/ApiError';
import { UserFacingError } from '../../shared/failure/failureMessage';
import { usePlaylistCache } from '../data/playlistCache';
import { createPlaylist, updatePlaylist } from '../data/playlistWrites';
import { deferred } from '../../shared/testing/deferred';
import { CreatePlaylistSheet } from './CreatePlaylistSheet';
import { EditPlaylistSheet } from './EditPlaylistSheet';

vi.mock('../data/playlistWrites', () => ({ createPlaylist: vi.fn(), updatePlaylist: vi.fn() }));
const create = vi.mocked(createPlaylist);
const update = vi.mocked(updatePlaylist);

const loadMyPlaylists = vi.fn(async () => {});
const loadPlaylist = vi.fn(async () => {});

beforeEach(() => {
  create.mockReset();
  update.mockReset();
  loadMyPlaylists.mockClear();
  loadPlaylist.mockClear();
  usePlaylistCache.setState({ loadMyPlaylists, loadPlaylist });
});

function Where() {
  return <p data-testid="where">{useLocation().pathname}</p>;
}

function renderCreate(onClose = vi.fn()) {
  render(
    <MemoryRouter initialEntries={['/library']}>
      <Routes>
        <Route
          path="*"
          element={
            <>
              <CreatePlaylistSheet onClose={onClose} />
              <Where />
            </>
          }
        />
      </Routes>
    </MemoryRouter>,
  );
  return onClose;
}

describe('create playlist dialog', () => {
  it.each([
    ['empty', '', true],
    ['only spaces', '    ', true],
    ['a name', ' Road trip ', false],
  ])('submit with %s name: disabled=%s', async (_n, typed, disabled) => {
    renderCreate();
    if (typed) await userEvent.type(screen.getByLabelText('Name'), typed);
    const button = screen.getByRole('button', { name: 'Create' });
    expect(button.hasAttribute('disabled')).toBe(disabled);
    await userEvent.type(screen.getByLabelText('Name'), '{Enter}');
    expect(create).toHaveBeenCalledTimes(disabled ? 0 : 1);
  });

  it('sends trimmed fields, shows "Creating…" while busy, ignores a second press, then reloads, closes and opens the playlist', async () => {
    const pending = deferred<string>();
    create.mockReturnValue(pending.promise);
    const onClose = renderCreate();
    await userEvent.type(screen.getByLabelText('Name'), '  Road trip  ');
    await userEvent.type(screen.getByLabelText('Description'), '  ');
    await userEvent.selectOptions(screen.getByLabelText('Visibility'), 'private');
    await userEvent.click(screen.getByRole('button', { name: 'Create' }));
    const busy = screen.getByRole('button', { name: 'Creating…' });
    expect(busy).toBeDisabled();
    await userEvent.type(screen.getByLabelText('Name'), '{Enter}');
    expect(create).toHaveBeenCalledTimes(1);
    expect(create).toHaveBeenCalledWith({ name: 'Road trip', description: '', visibility: 'private' }, null);
    pending.resolve('new 1');
    await waitFor(() => expect(screen.getByTestId('where')).toHaveTextContent('/library/playlists/new%201'));
    expect(loadMyPlaylists).toHaveBeenCalledWith(true);
    expect(onClose).toHaveBeenCalled();
  });

  it('chooses the cover with a drawn picker that names the chosen file and sends it', async () => {
    create.mockResolvedValue('new 2');
    renderCreate();
    expect(screen.getByText('No image chosen')).toBeInTheDocument();
    const cover = new File(['png'], 'cover.png', { type: 'image/png' });
    await userEvent.upload(screen.getByLabelText('Cover image'), cover);
    expect(screen.getByText('cover.png')).toBeInTheDocument();
    expect(screen.getByText('Choose another image')).toBeInTheDocument();
    await userEvent.type(screen.getByLabelText('Name'), 'Road trip');
    await userEvent.click(screen.getByRole('button', { name: 'Create' }));
    expect(create).toHaveBeenCalledWith({ name: 'Road trip', description: '', visibility: 'public' }, cover);
  });

  it.each([
    ['the failure message', new ApiError('Name taken', 409), 'Name taken'],
    ['the cover message', new UserFacingError('Cover image is too large'), 'Cover image is too large'],
    ['the fallback, never a raw network text', new TypeError('Failed to fetch'), 'Couldnt create playlist'],
    ['the fallback', 'odd', 'Couldnt create playlist'],
  ])('a failure shows %s and keeps the dialog open and usable', async (_n, failure, message) => {
    create.mockRejectedValue(failure);
    const onClose = renderCreate();
    await userEvent.type(screen.getByLabelText('Name'), 'Mix');
    await userEvent.click(screen.getByRole('button', { name: 'Create' }));
    expect(await screen.findByRole('alert')).toHaveTextContent(message);
    expect(screen.getByRole('button', { name: 'Create' })).toBeEnabled();
    expect(onClose).not.toHaveBeenCalled();
    expect(screen.getByTestId('where')).toHaveTextContent('/library');
  });
});

describe('edit playlist dialog', () => {
  const playlist = { id: 'p1', name: 'Old', description: 'Some words', visibility: 'unlisted' as const };

  it('starts from the playlist, clears an emptied description, and reloads both caches before closing', async () => {
    update.mockResolvedValue();
    const onClose = vi.fn();
    render(<EditPlaylistSheet playlist={playlist} onClose={onClose} />);
    expect(screen.getByLabelText('Visibility')).toHaveValue('unlisted');
    await userEvent.clear(screen.getByLabelText('Description'));
    await userEvent.click(screen.getByRole('button', { name: 'Save' }));
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    expect(update).toHaveBeenCalledWith('p1', { name: 'Old', description: '', visibility: 'unlisted' }, null);
    expect(loadPlaylist).toHaveBeenCalledWith('p1', true);
    expect(loadMyPlaylists).toHaveBeenCalledWith(true);
  });

  it('is disabled while saving and shows "Couldnt save playlist" for a failure without message', async () => {
    const pending = deferred<void>();
    update.mockReturnValue(pending.promise);
    render(<EditPlaylistSheet playlist={playlist} onClose={vi.fn()} />);
    await userEvent.click(screen.getByRole('button', { name: 'Save' }));
    expect(screen.getByRole('button', { name: 'Saving…' })).toBeDisabled();
    pending.reject(new Error(''));
    expect(await screen.findByRole('alert')).toHaveTextContent('Couldnt save playlist');
    await userEvent.clear(screen.getByLabelText('Name'));
    expect(screen.getByRole('button', { name: 'Save' })).toBeDisabled();
  });
});
