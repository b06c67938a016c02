import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../api/ApiError';
import { deferred } from '../../shared/testing/deferred';
import { readFollowRequests } from '../records/person';
import { FollowRequestsPanel } from './FollowRequestsPanel';

const requests = vi.hoisted(() => ({
  fetchFollowRequests: vi.fn(),
  acceptFollowRequest: vi.fn(),
  rejectFollowRequest: vi.fn(),
  fetchConnections: vi.fn(),
}));
vi.mock('../service/connectionRequests', () => requests);

const pending = readFollowRequests({
  followRequests: [
    { followerId: 'f-1', status: 'pending', user: { id: 'f-1', username: 'ana', display_name: 'Ana' } },
    // Only the user's id names this one.
    { user: { id: 'f-2', username: 'bo', display_name: '' } },
  ],
});

function renderPanel() {
  return render(
    <MemoryRouter>
      <FollowRequestsPanel />
    </MemoryRouter>,
  );
}

const rowOf = (name: string) => screen.getByText(name).closest('li') as HTMLElement;

beforeEach(() => {
  Object.values(requests).forEach((mock) => mock.mockReset());
});

describe('follow requests panel', () => {
  it('marks only the answered row busy and removes it when accepted', async () => {
    requests.fetchFollowRequests.mockResolvedValue(pending);
    const accept = deferred<void>();
    requests.acceptFollowRequest.mockReturnValue(accept.promise);
    renderPanel();
    await screen.findByText('Ana');

    fireEvent.click(within(rowOf('Ana')).getByRole('button', { name: 'Accept' }));
    expect(within(rowOf('Ana')).getByRole('button', { name: 'Accept' })).toBeDisabled();
    expect(within(rowOf('Ana')).getByRole('button', { name: 'Reject' })).toBeDisabled();
    expect(within(rowOf('@bo')).getByRole('button', { name: 'Accept' })).toBeEnabled();
    await act(async () => accept.resolve());

    expect(screen.queryByText('Ana')).toBeNull();
    expect(requests.acceptFollowRequest).toHaveBeenCalledWith('f-1');
  });

  it('answers a request named by its user id only; the last one leaves "No pending requests."', async () => {
    requests.fetchFollowRequests.mockResolvedValue(pending.slice(1));
    requests.rejectFollowRequest.mockResolvedValue(undefined);
    renderPanel();
    // A person without display name shows the user name twice.
    expect(await screen.findByText('bo')).toBeInTheDocument();
    expect(screen.getByText('@bo')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Reject' }));
    expect(await screen.findByText('No pending requests.')).toBeInTheDocument();
    expect(requests.rejectFollowRequest).toHaveBeenCalledWith('f-2');
  });

  it.each([
    ['Accept', 'acceptFollowRequest', new Error('offline'), 'Couldnt accept'],
    [
      'Reject',
      'rejectFollowRequest',
      new ApiError('That follow request is no longer pending.', 404),
      'That follow request is no longer pending.',
    ],
  ] as const)('a failed %s keeps the row and shows %s', async (button, call, failure, shown) => {
    requests.fetchFollowRequests.mockResolvedValue(pending);
    requests[call].mockRejectedValue(failure);
    renderPanel();
    await screen.findByText('Ana');
    fireEvent.click(within(rowOf('Ana')).getByRole('button', { name: button }));
    expect(await screen.findByRole('alert')).toHaveTextContent(shown);
    expect(within(rowOf('Ana')).getByRole('button', { name: button })).toBeEnabled();
  });

  it('a failed list shows the fallback sentence, and "Try again" loads the list again', async () => {
    requests.fetchFollowRequests.mockRejectedValueOnce(new Error('offline')).mockResolvedValue(pending);
    renderPanel();
    expect(await screen.findByRole('alert')).toHaveTextContent('Couldnt load requests');
    expect(screen.queryByText('No pending requests.')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Try again' }));
    expect(await screen.findByText('Ana')).toBeInTheDocument();
    expect(screen.queryByRole('alert')).toBeNull();
    expect(requests.fetchFollowRequests).toHaveBeenCalledTimes(2);
  });

  it('a failed answer offers no "Try again" of the list', async () => {
    requests.fetchFollowRequests.mockResolvedValue(pending);
    requests.acceptFollowRequest.mockRejectedValue(new Error('offline'));
    renderPanel();
    await screen.findByText('Ana');
    fireEvent.click(within(rowOf('Ana')).getByRole('button', { name: 'Accept' }));
    expect(await screen.findByRole('alert')).toHaveTextContent('Couldnt accept');
    expect(screen.queryByRole('button', { name: 'Try again' })).toBeNull();
  });
});
