import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../api/ApiError';
import { deferred } from '../../shared/testing/deferred';
import * as requests from '../store/chatRequests';
import { useChatStore } from '../store/useChatStore';
import { conversation, fillInbox, renderInbox } from './inboxTestKit';

vi.mock('../store/chatRequests', async (importOriginal) => ({
  ...(await importOriginal<object>()),
  fetchInbox: vi.fn(),
  fetchFriends: vi.fn(),
  lookUpUser: vi.fn(),
  ensureDirectConversation: vi.fn(),
  createGroup: vi.fn(),
}));

const api = vi.mocked(requests);
const bea = { id: 'f1', username: 'bea', display_name: 'Bea', avatar_url: null };
const cy = { id: 'f2', username: 'cy', display_name: '', avatar_url: null };

beforeEach(() => {
  vi.resetAllMocks();
  api.fetchInbox.mockImplementation(async () => useChatStore.getState().inboxRows);
  api.fetchFriends.mockResolvedValue([bea, cy]);
});
afterEach(() => {
  useChatStore.getState().reset();
});

const where = () => screen.getByTestId('location');
const messages = () => screen.getByRole('region', { name: 'Messages' });

describe('opening the panel', () => {
  it('with no conversations held, sends one inbox request and says so while it runs', async () => {
    fillInbox([]);
    const inbox = deferred<ReturnType<typeof conversation>[]>();
    api.fetchInbox.mockReturnValue(inbox.promise);
    api.fetchFriends.mockReturnValue(new Promise(() => undefined));
    renderInbox('/inbox/new');
    expect(await within(messages()).findByText('Loading conversations…')).toBeInTheDocument();
    expect(api.fetchInbox).toHaveBeenCalledTimes(1);
    await act(async () => inbox.resolve([]));
    expect(within(messages()).getByText('No conversations yet')).toBeInTheDocument();
  });

  it('a failed friends load shows the service\u2019s sentence, else the fallback', async () => {
    fillInbox([conversation('c1')]);
    api.fetchFriends.mockRejectedValueOnce(new ApiError('Friends are resting', 503));
    const { unmount } = renderInbox('/inbox/new');
    expect(await screen.findByText('Friends are resting')).toBeInTheDocument();
    unmount();
    api.fetchFriends.mockRejectedValueOnce(new TypeError('offline'));
    renderInbox('/inbox/new');
    expect(await screen.findByText("Couldn't load friends")).toBeInTheDocument();
  });
});

describe('starting a direct conversation', () => {
  it.each([
    [
      'the service\u2019s sentence',
      new ApiError('You can only message friends', 403),
      'You can only message friends',
    ],
    ['the fallback', new TypeError('offline'), "Couldn't start a conversation"],
  ])('a refusal shows %s', async (_, failure, shown) => {
    fillInbox([]);
    api.ensureDirectConversation.mockRejectedValue(failure);
    renderInbox('/inbox/new');
    fireEvent.click(await screen.findByRole('button', { name: /Bea/ }));
    expect(await screen.findByText(shown)).toBeInTheDocument();
    expect(where()).toHaveTextContent('/inbox/new');
  });

  it('a conversation that answers after the listener left the inbox opens nothing', async () => {
    fillInbox([]);
    const ensured = deferred<string>();
    api.ensureDirectConversation.mockReturnValue(ensured.promise);
    renderInbox('/inbox/new');
    fireEvent.click(await screen.findByRole('button', { name: /Bea/ }));
    expect(screen.getByText('Opening chat…')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'leave the inbox' }));
    await act(async () => ensured.resolve('c7'));
    expect(where()).toHaveTextContent('/home');
  });
});

describe('creating a group', () => {
  async function pickBoth() {
    renderInbox('/inbox/new');
    fireEvent.click(screen.getByRole('tab', { name: 'Group' }));
    expect(screen.getByRole('heading', { name: 'New Group' })).toBeInTheDocument();
    fireEvent.change(screen.getByPlaceholderText('Group name (optional)'), { target: { value: '  Band  ' } });
    fireEvent.click(await screen.findByRole('button', { name: /Bea/ }));
    fireEvent.click(screen.getByRole('button', { name: /@cy/ }));
    expect(screen.getByText('2 selected')).toBeInTheDocument();
  }

  it('creates it with the selected friends and the name, refreshes the inbox and opens it', async () => {
    fillInbox([]);
    const created = deferred<string>();
    api.createGroup.mockReturnValue(created.promise);
    await pickBoth();
    fireEvent.click(screen.getByRole('button', { name: 'Create group' }));
    expect(screen.getByRole('button', { name: 'Creating…' })).toBeDisabled();
    const inboxLoads = api.fetchInbox.mock.calls.length;
    await act(async () => created.resolve('g1'));
    await waitFor(() => expect(where()).toHaveTextContent('/inbox/g1'));
    expect(api.createGroup).toHaveBeenCalledWith(['f1', 'f2'], '  Band  ');
    expect(api.fetchInbox.mock.calls.length).toBe(inboxLoads + 1);
  });

  it('unselecting a friend leaves them out; a refusal shows its sentence and keeps the selection', async () => {
    fillInbox([]);
    api.createGroup.mockRejectedValue(new ApiError('Groups hold at most 2 people', 400));
    await pickBoth();
    fireEvent.click(screen.getByRole('button', { name: /@cy/ }));
    fireEvent.click(screen.getByRole('button', { name: 'Create group' }));
    expect(await screen.findByText('Groups hold at most 2 people')).toBeInTheDocument();
    expect(api.createGroup).toHaveBeenCalledWith(['f1'], '  Band  ');
    expect(screen.getByText('1 selected')).toBeInTheDocument();
  });
});
