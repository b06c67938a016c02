import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useProfileCache } from '../../library/data/profileCache';
import { readOwnProfile, type OwnProfile } from '../../library/records/ownProfile';
import { EditProfilePage } from './EditProfilePage';

const edits = vi.hoisted(() => ({
  updateProfile: vi.fn(),
  searchVelkoTracks: vi.fn(),
  searchAppleSongs: vi.fn(),
  resolveApplePick: vi.fn(),
  PICK_FAILED: 'Couldnt pick track',
}));
vi.mock('../service/editRequests', () => edits);
const avatar = vi.hoisted(() => ({ uploadAvatar: vi.fn() }));
vi.mock('../../library/images/uploadAvatar', () => avatar);

function profile(patch: Record<string, unknown> = {}): OwnProfile {
  const read = readOwnProfile({ id: 'u1', username: 'ana', display_name: 'Ana', bio: 'Old bio', ...patch });
  if (!read) throw new Error('fixture must read');
  return read;
}

const loadMe = vi.fn(async () => {});

function Where() {
  return <p data-testid="where">{useLocation().pathname}</p>;
}

function renderEditor(path = '/me/edit') {
  return render(
    <MemoryRouter initialEntries={['/me', path]} initialIndex={1}>
      <Routes>
        <Route path="/me/edit" element={<EditProfilePage />} />
        <Route path="/me" element={<Where />} />
      </Routes>
    </MemoryRouter>,
  );
}

beforeEach(() => {
  Object.values(edits).forEach((value) => typeof value === 'function' && value.mockReset());
  avatar.uploadAvatar.mockReset();
  loadMe.mockClear();
  useProfileCache.setState({ me: profile(), loadMe });
});

afterEach(() => vi.useRealTimers());

describe('edit profile', () => {
  it('fills the form once: a refreshed record does not undo what was typed', () => {
    renderEditor();
    fireEvent.change(screen.getByLabelText('Bio'), { target: { value: 'Typed bio' } });
    act(() => useProfileCache.setState({ me: profile({ bio: 'Refreshed bio', display_name: 'Other' }) }));
    expect(screen.getByLabelText('Bio')).toHaveValue('Typed bio');
    expect(screen.getByLabelText('Display name')).toHaveValue('Ana');
  });

  it('saving without changes sends nothing, reloads the profile and returns to /me', async () => {
    renderEditor();
    fireEvent.click(screen.getByRole('button', { name: 'Save' }));
    await waitFor(() => expect(screen.getByTestId('where')).toHaveTextContent('/me'));
    expect(edits.updateProfile).not.toHaveBeenCalled();
    expect(avatar.uploadAvatar).not.toHaveBeenCalled();
    expect(loadMe).toHaveBeenLastCalledWith(true);
  });

  it('sends only the changed fields; a failure keeps the form and shows the fallback', async () => {
    edits.updateProfile.mockRejectedValueOnce(new Error('offline'));
    renderEditor();
    fireEvent.change(screen.getByLabelText('Bio'), { target: { value: '  New bio ' } });
    fireEvent.click(screen.getByRole('button', { name: 'Save' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Couldnt save profile');
    expect(edits.updateProfile).toHaveBeenCalledWith({ bio: 'New bio' });
    expect(screen.getByLabelText('Bio')).toHaveValue('  New bio ');
    expect(screen.getByRole('button', { name: 'Save' })).toBeEnabled();
  });

  it.each([
    ['changed 13 days 23 hours ago is locked', 13 * 24 + 23, true],
    ['changed 14 days ago is open', 14 * 24, false],
  ])('a profile type %s', (_name, hours, locked) => {
    const changedAt = new Date(Date.now() - hours * 3_600_000).toISOString();
    useProfileCache.setState({ me: profile({ type_updated_at: changedAt }) });
    renderEditor();
    if (locked) {
      expect(screen.getByLabelText(/Profile type/)).toBeDisabled();
      expect(screen.getByText('Type can only change every 14 days')).toBeInTheDocument();
    } else {
      expect(screen.getByLabelText(/Profile type/)).toBeEnabled();
      expect(screen.queryByText('Type can only change every 14 days')).toBeNull();
    }
  });
});

describe('profile song picker', () => {
  const velkoLow = {
    key: 'velko:trk_1',
    source: 'velko',
    id: 'trk_1',
    name: 'Low Tide',
    artist: 'Marisol',
    artworkUrl: null,
    record: { owner: { display_name: 'Marisol' } },
  };

  it('opens with ?song=1, waits 240 ms and lists velko tracks when the Apple search fails', async () => {
    vi.useFakeTimers();
    edits.searchVelkoTracks.mockResolvedValue([velkoLow]);
    edits.searchAppleSongs.mockRejectedValue(new Error('apple down'));
    renderEditor('/me/edit?song=1');
    const field = screen.getByPlaceholderText('Search Velko or Apple Music');
    fireEvent.change(field, { target: { value: 'L' } });
    act(() => vi.advanceTimersByTime(500));
    expect(edits.searchVelkoTracks).not.toHaveBeenCalled();

    fireEvent.change(field, { target: { value: 'Lo' } });
    expect(screen.getByText('Searching…')).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(239));
    expect(edits.searchVelkoTracks).not.toHaveBeenCalled();
    await act(async () => vi.advanceTimersByTime(1));
    expect(edits.searchVelkoTracks).toHaveBeenCalledWith('Lo', expect.any(AbortSignal));
    expect(edits.searchAppleSongs).toHaveBeenCalledWith('Lo', expect.any(AbortSignal));
    vi.useRealTimers();

    fireEvent.click(await screen.findByRole('button', { name: /Low Tide/ }));
    await waitFor(() => expect(screen.queryByPlaceholderText('Search Velko or Apple Music')).toBeNull());
    expect(screen.getByRole('button', { name: /Low Tide/ })).toBeInTheDocument();
  });
});
