import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as requests from '../store/chatRequests';
import { useChatStore } from '../store/useChatStore';
import { conversation, fillInbox, renderInbox, views } from './inboxTestKit';

vi.mock('../store/chatRequests', async (importOriginal) => ({
  ...(await importOriginal<object>()),
  fetchInbox: vi.fn(),
  fetchConversationPage: vi.fn(),
  fetchFriends: vi.fn(),
  lookUpUser: vi.fn(),
  ensureDirectConversation: vi.fn(),
  sendTextMessage: vi.fn(),
  markRead: vi.fn(),
}));

const api = vi.mocked(requests);

function setWidth(width: number) {
  Object.defineProperty(window, 'innerWidth', { configurable: true, value: width });
  window.dispatchEvent(new Event('resize'));
}

beforeEach(() => {
  vi.resetAllMocks();
  setWidth(1200);
  api.fetchInbox.mockImplementation(async () => useChatStore.getState().inboxRows);
  api.fetchConversationPage.mockResolvedValue({
    conversationId: 'c1',
    messages: [],
    readStates: [],
    nextCursor: null,
    hasMore: false,
  });
  api.fetchFriends.mockResolvedValue([]);
  api.markRead.mockResolvedValue(undefined);
});
afterEach(() => {
  useChatStore.getState().reset();
});

describe('conversation list', () => {
  it('shows the empty text, and the empty pane that opens a new message', async () => {
    fillInbox([]);
    renderInbox('/inbox');
    expect(await screen.findByText(/No conversations yet\. When you message a friend/)).toBeInTheDocument();
    expect(document.title).toBe('Messages · Velko Music');
    fireEvent.click(screen.getByRole('button', { name: 'Send message' }));
    expect(screen.getByTestId('location')).toHaveTextContent('/inbox/new');
  });

  it('shows the first load\u2019s error', async () => {
    fillInbox([]);
    api.fetchInbox.mockRejectedValue(new TypeError('offline'));
    renderInbox('/inbox');
    expect(await screen.findByText('Couldnt load messages')).toBeInTheDocument();
  });

  it('marks unread rows, shows the typing label instead of the preview, and opens a row', async () => {
    fillInbox([
      conversation('c1', {
        lastMessage: {
          id: 'm',
          conversationId: 'c1',
          senderId: 'u_c1',
          kind: 'text',
          createdAt: '2026-12-16T10:00:00Z',
          textPlain: 'hey',
        },
      }),
      conversation('c2'),
    ]);
    renderInbox('/inbox');
    const list = screen.getByRole('region', { name: 'Conversations' });
    const first = within(list).getByRole('button', { name: /Name c1/ });
    expect(within(first).getByLabelText('Unread')).toBeInTheDocument();
    expect(within(first).getByText(/^hey · /)).toBeInTheDocument();
    expect(
      within(list)
        .getByRole('button', { name: /Name c2/ })
        .querySelector('[aria-label="Unread"]'),
    ).toBeNull();

    act(() => {
      useChatStore.setState({
        typingByConversation: {
          c1: new Map([['u_c1', { userId: 'u_c1', username: null, expiresAt: Date.now() + 5000 }]]),
        },
      });
    });
    expect(within(first).getByText('Name c1 is typing...')).toBeInTheDocument();
    fireEvent.click(first);
    expect(screen.getByTestId('location')).toHaveTextContent('/inbox/c1');
    expect(screen.getByRole('textbox', { name: 'Message' })).toHaveFocus();
    fireEvent.click(within(list).getByRole('button', { name: /Name c2/ }));
    expect(screen.getByRole('textbox', { name: 'Message' })).toHaveFocus();
  });

  it('names the page after the open conversation and the panels', async () => {
    fillInbox([conversation('c1')]);
    const { unmount } = renderInbox('/inbox/c1');
    await waitFor(() => expect(document.title).toBe('Name c1 · Messages · Velko Music'));
    unmount();
    renderInbox('/inbox/requests');
    expect(document.title).toBe('Follow requests · Messages · Velko Music');
    expect(screen.getByText('requests panel')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Requests' })).toHaveAttribute('aria-pressed', 'true');
  });

  it('shows a titled placeholder in the requests pane when no panel is handed in', () => {
    fillInbox([conversation('c1')]);
    renderInbox('/inbox/requests', null);
    expect(screen.getByRole('heading', { name: 'Follow requests' })).toBeInTheDocument();
    expect(screen.getByText('Requests to follow you show up here.')).toBeInTheDocument();
    expect(screen.getByText('Name c1')).toBeInTheDocument();
  });
});

describe('narrow window', () => {
  it('at 820 px an open conversation hides the list and the back button returns to it', async () => {
    setWidth(820);
    fillInbox([conversation('c1')]);
    renderInbox('/inbox/c1');
    expect(screen.queryByRole('region', { name: 'Conversations' })).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: /Back to messages/ }));
    expect(screen.getByTestId('location')).toHaveTextContent(/^\/inbox$/);
    expect(screen.getByRole('region', { name: 'Conversations' })).toBeInTheDocument();
  });

  it('above 820 px both panes show and there is no back button', () => {
    setWidth(821);
    fillInbox([conversation('c1')]);
    renderInbox('/inbox/c1');
    expect(screen.getByRole('region', { name: 'Conversations' })).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: /Back to messages/ })).toBeNull();
  });
});

describe('new conversation panel', () => {
  it('a name with a leading @ that matches no friend is looked up without it', async () => {
    fillInbox([]);
    api.fetchFriends.mockResolvedValue([
      { id: 'f1', username: 'bea', display_name: 'Bea', avatar_url: null },
    ]);
    api.lookUpUser.mockRejectedValue(new Error('User not found'));
    renderInbox('/inbox/new');
    const field = await screen.findByPlaceholderText('Search friends');
    fireEvent.change(field, { target: { value: '@zed' } });
    fireEvent.submit(field.closest('form')!);
    expect(await screen.findByText('No user found for @zed')).toBeInTheDocument();
    expect(api.lookUpUser).toHaveBeenCalledWith('zed', expect.any(AbortSignal));
    expect(api.ensureDirectConversation).not.toHaveBeenCalled();
  });

  it('a name that matches a friend ignoring case opens the chat with that friend', async () => {
    fillInbox([]);
    api.fetchFriends.mockResolvedValue([
      { id: 'f1', username: 'bea', display_name: 'Bea Q', avatar_url: null },
    ]);
    api.ensureDirectConversation.mockResolvedValue('c7');
    renderInbox('/inbox/new');
    await screen.findByText('Bea Q');
    const field = screen.getByPlaceholderText('Search friends');
    fireEvent.change(field, { target: { value: 'BEA q' } });
    fireEvent.submit(field.closest('form')!);
    await waitFor(() => expect(screen.getByTestId('location')).toHaveTextContent('/inbox/c7'));
    expect(api.ensureDirectConversation).toHaveBeenCalledWith('f1');
    expect(api.lookUpUser).not.toHaveBeenCalled();
    expect(screen.getByRole('textbox', { name: 'Message' })).toHaveFocus();
  });
});

describe('conversation view', () => {
  it('shows Chat for a conversation the inbox lacks until the inbox brings it; the messages load once', async () => {
    fillInbox([]);
    renderInbox('/inbox/c1');
    expect(screen.getByRole('heading', { name: 'Chat' })).toBeInTheDocument();
    act(() => fillInbox([conversation('c1')], useChatStore.getState().threadStates));
    expect(screen.getByRole('heading', { name: 'Name c1' })).toBeInTheDocument();
    await waitFor(() => expect(api.fetchConversationPage).toHaveBeenCalledTimes(1));
  });

  it('shows sender names once per run in groups and separators only after more than 30 minutes', () => {
    fillInbox([conversation('g1', { conversationType: 'group', title: 'Band', otherUser: null })]);
    const thread = views('g1', [
      { senderId: 'a', sender: { id: 'a', username: 'alpha' }, createdAt: '2026-12-16T10:00:00Z' },
      { senderId: 'a', sender: { id: 'a', username: 'alpha' }, createdAt: '2026-12-16T10:30:00Z' },
      { senderId: 'b', sender: { id: 'b', username: 'bravo' }, createdAt: '2026-12-16T11:01:00Z' },
    ]);
    fillInbox([conversation('g1', { conversationType: 'group', title: 'Band', otherUser: null })], {
      g1: { messages: thread },
    });
    renderInbox('/inbox/g1');
    expect(screen.getAllByText('alpha')).toHaveLength(1);
    expect(screen.getAllByText('bravo')).toHaveLength(1);
    expect(screen.getAllByRole('separator')).toHaveLength(1);
    expect(screen.getByText('Beginning of conversation')).toBeInTheDocument();
  });
});
