import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../api/ApiError';
import { deferred } from '../../shared/testing/deferred';
import * as requests from '../store/chatRequests';
import { useChatStore } from '../store/useChatStore';
import { conversation, fillInbox, renderInbox, views } from './inboxTestKit';

vi.mock('../store/chatRequests', async (importOriginal) => ({
  ...(await importOriginal<object>()),
  fetchInbox: vi.fn(),
  fetchConversationPage: vi.fn(),
  fetchFriends: vi.fn(),
  addGroupMember: vi.fn(),
  leaveGroup: vi.fn(),
}));

const api = vi.mocked(requests);
const member = { id: 'u1', username: 'ana', displayName: 'Ana' };
const group = () =>
  conversation('g1', { conversationType: 'group', title: 'Band', otherUser: null, members: [member] });

beforeEach(() => {
  vi.resetAllMocks();
  api.fetchInbox.mockImplementation(async () => useChatStore.getState().inboxRows);
  fillInbox([group()]);
  fillInbox([group()], { g1: { messages: views('g1', [{}]) } });
});
afterEach(() => {
  useChatStore.getState().reset();
  vi.restoreAllMocks();
});

function openSheet() {
  renderInbox('/inbox/g1');
  fireEvent.click(screen.getByRole('button', { name: 'Group options' }));
  return screen.getByRole('dialog', { name: 'Group options' });
}

const where = () => screen.getByTestId('location');

describe('leaving the group', () => {
  it('asks first; once the service agrees the chat goes, the sheet closes and the inbox opens', async () => {
    const confirm = vi.spyOn(window, 'confirm').mockReturnValueOnce(false).mockReturnValueOnce(true);
    const left = deferred<void>();
    api.leaveGroup.mockReturnValue(left.promise);
    const sheet = openSheet();
    fireEvent.click(within(sheet).getByRole('button', { name: 'Leave chat' }));
    expect(api.leaveGroup).not.toHaveBeenCalled();
    fireEvent.click(within(sheet).getByRole('button', { name: 'Leave chat' }));
    expect(confirm).toHaveBeenLastCalledWith("Leave this group? You won't get new messages from it.");
    expect(within(sheet).getByRole('button', { name: 'Leaving…' })).toBeDisabled();
    await act(async () => left.resolve());
    expect(where()).toHaveTextContent(/^\/inbox$/);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(useChatStore.getState().chats).toEqual([]);
    expect(useChatStore.getState().threadStates).toEqual({});
  });

  it.each([
    ['the service\u2019s sentence', new ApiError('Owners cannot leave', 403), 'Owners cannot leave'],
    ['the fallback', new TypeError('offline'), "Couldn't leave group"],
  ])('a refusal shows %s and lets the listener try again', async (_, failure, shown) => {
    vi.spyOn(window, 'confirm').mockReturnValue(true);
    api.leaveGroup.mockRejectedValue(failure);
    const sheet = openSheet();
    fireEvent.click(within(sheet).getByRole('button', { name: 'Leave chat' }));
    expect(await within(sheet).findByText(shown)).toBeInTheDocument();
    expect(within(sheet).getByRole('button', { name: 'Leave chat' })).toBeEnabled();
    expect(useChatStore.getState().chats).toHaveLength(1);
  });

  it('a leave that answers after the listener left the inbox removes the chat and opens nothing', async () => {
    vi.spyOn(window, 'confirm').mockReturnValue(true);
    const left = deferred<void>();
    api.leaveGroup.mockReturnValue(left.promise);
    fireEvent.click(within(openSheet()).getByRole('button', { name: 'Leave chat' }));
    fireEvent.click(screen.getByRole('button', { name: 'leave the inbox' }));
    await act(async () => left.resolve());
    expect(where()).toHaveTextContent('/home');
    expect(useChatStore.getState().chats).toEqual([]);
  });
});

describe('inviting', () => {
  it('lists the friends who are not members; an invite marks the row and refreshes the inbox', async () => {
    api.fetchFriends.mockResolvedValue([
      { id: 'u1', username: 'ana', display_name: 'Ana', avatar_url: null },
      { id: 'u2', username: 'bo', display_name: ' Bo ', avatar_url: null },
    ]);
    const invited = deferred<void>();
    api.addGroupMember.mockReturnValue(invited.promise);
    const sheet = openSheet();
    fireEvent.click(within(sheet).getByRole('button', { name: 'Invite people' }));
    expect(screen.getByRole('dialog', { name: 'Invite people' })).toBe(sheet);
    const invite = await within(sheet).findByRole('button', { name: 'Invite Bo' });
    expect(within(sheet).queryByText('Ana')).toBeNull();
    fireEvent.click(invite);
    expect(invite).toBeDisabled();
    const inboxLoads = api.fetchInbox.mock.calls.length;
    await act(async () => invited.resolve());
    expect(within(sheet).getByRole('button', { name: 'Invited Bo' })).toBeDisabled();
    expect(api.addGroupMember).toHaveBeenCalledWith('g1', 'u2');
    await waitFor(() => expect(api.fetchInbox.mock.calls.length).toBe(inboxLoads + 1));
  });

  it.each([
    [
      'everyone is a member already',
      () => api.fetchFriends.mockResolvedValue([]),
      'No friends left to invite.',
    ],
    [
      'the friends cannot be loaded',
      () => api.fetchFriends.mockRejectedValue(new TypeError('x')),
      "Couldn't load friends",
    ],
  ])('when %s it says so', async (_, arrange, shown) => {
    arrange();
    const sheet = openSheet();
    fireEvent.click(within(sheet).getByRole('button', { name: 'Invite people' }));
    expect(await within(sheet).findByText(shown)).toBeInTheDocument();
  });

  it('a refused invite shows the service\u2019s sentence and leaves the row to try again', async () => {
    api.fetchFriends.mockResolvedValue([{ id: 'u2', username: 'bo', display_name: 'Bo', avatar_url: null }]);
    api.addGroupMember.mockRejectedValue(new ApiError('Bo has left Velko', 404));
    const sheet = openSheet();
    fireEvent.click(within(sheet).getByRole('button', { name: 'Invite people' }));
    fireEvent.click(await within(sheet).findByRole('button', { name: 'Invite Bo' }));
    expect(await within(sheet).findByText('Bo has left Velko')).toBeInTheDocument();
    expect(within(sheet).getByRole('button', { name: 'Invite Bo' })).toBeEnabled();
  });
});
