import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation, useNavigate } from 'react-router';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../api/ApiError';
import { useProfileCache } from '../../library/data/profileCache';
import { deferred } from '../../shared/testing/deferred';
import { readProfileReply, type ProfileReply } from '../records/profileReply';
import { UserProfilePage } from './UserProfilePage';

const session = vi.hoisted(() => ({ user: { id: 'me-1' } as { id: string } | null, emailVerified: true }));
vi.mock('../../session/SessionProvider', () => ({ useSession: () => session }));

const requests = vi.hoisted(() => ({
  fetchProfile: vi.fn(),
  followUser: vi.fn(),
  unfollowUser: vi.fn(),
  blockUser: vi.fn(),
  unblockUser: vi.fn(),
  reportUser: vi.fn(),
  ensureDirectConversation: vi.fn(),
}));
vi.mock('../service/profileRequests', () => requests);
// The tabs load their own lists; these tests look at the header only.
vi.mock('../tabs/ProfileTabs', () => ({ ProfileTabs: () => <p>profile tabs</p> }));

function reply(viewer: Record<string, boolean>, user: Record<string, unknown> = {}): ProfileReply {
  const read = readProfileReply({
    user: { id: 'u-2', username: 'ana', display_name: 'Ana', ...user },
    viewer,
  });
  if (!read) throw new Error('fixture must read');
  return read;
}

function Where() {
  const location = useLocation();
  const navigate = useNavigate();
  return (
    <>
      <p data-testid="where">{location.pathname}</p>
      <button type="button" onClick={() => void navigate(-1)}>
        history back
      </button>
    </>
  );
}

function GoTo({ path }: { path: string }) {
  const navigate = useNavigate();
  return (
    <button type="button" onClick={() => void navigate(path)}>
      go to {path}
    </button>
  );
}

function renderAt(path: string) {
  return render(
    <MemoryRouter initialEntries={['/home', path]} initialIndex={1}>
      <GoTo path="/u/bo" />
      <GoTo path="/home" />
      <Routes>
        <Route path="/u/:username" element={<UserProfilePage />} />
        <Route path="/me" element={<Where />} />
        <Route path="/inbox/:id" element={<Where />} />
        <Route path="/home" element={<Where />} />
      </Routes>
    </MemoryRouter>,
  );
}

beforeEach(() => {
  Object.values(requests).forEach((mock) => mock.mockReset());
  session.user = { id: 'me-1' };
  useProfileCache.setState({ me: null });
});

describe('profile counts', () => {
  it.each([
    [1, '1 follower'],
    [0, '0 followers'],
    [2, '2 followers'],
  ])('%i followers read "%s"', async (followers, text) => {
    requests.fetchProfile.mockResolvedValue(reply({}, { followers_count: followers, following_count: 1 }));
    renderAt('/u/ana');
    expect(await screen.findByRole('link', { name: text })).toHaveAttribute(
      'href',
      '/u/ana/connections?tab=followers',
    );
    expect(screen.getByRole('link', { name: '1 following' })).toBeInTheDocument();
  });
});

describe('follow button', () => {
  it('sends one request for two presses and shows what the reloaded relation says', async () => {
    requests.fetchProfile.mockResolvedValueOnce(reply({}, { is_private: true }));
    const follow = deferred<void>();
    requests.followUser.mockReturnValue(follow.promise);
    requests.fetchProfile.mockResolvedValueOnce(reply({ outgoingFollowRequest: true }, { is_private: true }));
    renderAt('/u/ana');

    const button = await screen.findByRole('button', { name: 'Follow' });
    fireEvent.click(button);
    fireEvent.click(button);
    expect(button).toBeDisabled();
    expect(screen.getByRole('button', { name: 'Message' })).toBeDisabled();
    await act(async () => follow.resolve());

    expect(await screen.findByRole('button', { name: 'Requested' })).toBeEnabled();
    expect(requests.followUser).toHaveBeenCalledTimes(1);
    expect(requests.followUser).toHaveBeenCalledWith('ana');
    // A pending request keeps the profile locked.
    expect(screen.getByText('This account is private')).toBeInTheDocument();
    expect(screen.queryByText('profile tabs')).toBeNull();
  });

  it.each([
    ['Following', { isFollowing: true }],
    ['Requested', { outgoingFollowRequest: true }],
  ])('%s withdraws with unfollow', async (label, viewer) => {
    requests.fetchProfile.mockResolvedValueOnce(reply(viewer)).mockResolvedValueOnce(reply({}));
    requests.unfollowUser.mockResolvedValue(undefined);
    renderAt('/u/ana');
    fireEvent.click(await screen.findByRole('button', { name: label }));
    expect(await screen.findByRole('button', { name: 'Follow' })).toBeInTheDocument();
    expect(requests.unfollowUser).toHaveBeenCalledWith('ana');
    expect(requests.followUser).not.toHaveBeenCalled();
  });

  it('shows the refusal and keeps the state', async () => {
    requests.fetchProfile.mockResolvedValue(reply({}));
    requests.followUser.mockRejectedValue(new Error('socket closed'));
    renderAt('/u/ana');
    fireEvent.click(await screen.findByRole('button', { name: 'Follow' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Follow failed');
    expect(screen.getByRole('button', { name: 'Follow' })).toBeEnabled();
  });
});

describe('leaving for another profile while an action runs', () => {
  it.each([
    ['answers', () => Promise.resolve()],
    ['fails', () => Promise.reject(new ApiError('Ana is not taking follows', 403))],
  ])('a follow that %s afterwards leaves the other profile as it loaded', async (_, settle) => {
    const follow = deferred<void>();
    requests.followUser.mockReturnValue(follow.promise);
    requests.fetchProfile.mockImplementation(async (username: string) =>
      username === 'bo' ? reply({}, { id: 'u-3', username: 'bo', display_name: 'Bo' }) : reply({}),
    );
    renderAt('/u/ana');
    fireEvent.click(await screen.findByRole('button', { name: 'Follow' }));
    fireEvent.click(screen.getByRole('button', { name: 'go to /u/bo' }));
    expect(await screen.findByRole('heading', { name: 'Bo' })).toBeInTheDocument();

    await act(async () => {
      settle().then(follow.resolve, follow.reject);
    });
    expect(requests.fetchProfile.mock.calls.map(([name]) => name)).toEqual(['ana', 'bo']);
    expect(screen.getByRole('heading', { name: 'Bo' })).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Follow' })).toBeEnabled();
    expect(screen.queryByRole('alert')).toBeNull();
  });
});

describe('leaving the profile while Message runs', () => {
  it('opens no conversation once the listener is elsewhere', async () => {
    requests.fetchProfile.mockResolvedValue(reply({ isFollowing: true }));
    const ensured = deferred<string>();
    requests.ensureDirectConversation.mockReturnValue(ensured.promise);
    renderAt('/u/ana');
    fireEvent.click(await screen.findByRole('button', { name: 'Message' }));
    fireEvent.click(screen.getByRole('button', { name: 'go to /home' }));
    await waitFor(() => expect(screen.getByTestId('where')).toHaveTextContent('/home'));
    await act(async () => ensured.resolve('cnv 1'));
    expect(screen.getByTestId('where')).toHaveTextContent('/home');
  });
});

describe('profile states', () => {
  it('a blocked profile offers neither Follow nor Message', async () => {
    requests.fetchProfile.mockResolvedValue(reply({ isBlocked: true }));
    renderAt('/u/ana');
    expect(await screen.findByRole('button', { name: 'Share' })).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Follow' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Message' })).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'More options' }));
    expect(screen.getByRole('button', { name: 'Unblock' })).toBeInTheDocument();
  });

  it('a refused profile reads "Profile unavailable" with the message', async () => {
    requests.fetchProfile.mockRejectedValue(new ApiError('This profile is unavailable.', 403, 'FORBIDDEN'));
    renderAt('/u/ana');
    expect(await screen.findByRole('heading', { name: 'Profile unavailable' })).toBeInTheDocument();
    expect(screen.getByRole('alert')).toHaveTextContent('This profile is unavailable.');
  });

  it('the own name ends on /me, replacing the entry', async () => {
    requests.fetchProfile.mockResolvedValue(reply({ isSelf: true }, { id: 'me-1' }));
    renderAt('/u/ana');
    await waitFor(() => expect(screen.getByTestId('where')).toHaveTextContent('/me'));
    // Back skips the replaced profile entry.
    fireEvent.click(screen.getByRole('button', { name: 'history back' }));
    await waitFor(() => expect(screen.getByTestId('where')).toHaveTextContent('/home'));
  });

  it('Message opens the direct conversation with the user id', async () => {
    requests.fetchProfile.mockResolvedValue(reply({ isFollowing: true }));
    requests.ensureDirectConversation.mockResolvedValueOnce('cnv 1');
    renderAt('/u/ana');
    fireEvent.click(await screen.findByRole('button', { name: 'Message' }));
    await waitFor(() => expect(screen.getByTestId('where')).toHaveTextContent('/inbox/cnv%201'));
    expect(requests.ensureDirectConversation).toHaveBeenCalledWith('u-2');
  });
});
