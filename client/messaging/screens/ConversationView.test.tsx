import { act, fireEvent, screen } from '@testing-library/react';
import { deferred } from '../../shared/testing/deferred';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { realtimeClient } from '../realtime/windowRealtime';
import * as requests from '../store/chatRequests';
import { useChatStore } from '../store/useChatStore';
import { TYPING_IDLE_MS } from './ConversationView';
import { conversation, fillInbox, renderInbox, views } from './inboxTestKit';

vi.mock('../store/chatRequests', async (importOriginal) => ({
  ...(await importOriginal<object>()),
  fetchInbox: vi.fn(),
  fetchConversationPage: vi.fn(),
  sendTextMessage: vi.fn(),
  markRead: vi.fn(),
  lookUpUser: vi.fn(),
}));

const api = vi.mocked(requests);

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
  vi.resetAllMocks();
  api.fetchInbox.mockImplementation(async () => useChatStore.getState().inboxRows);
  api.sendTextMessage.mockReturnValue(new Promise(() => undefined));
  fillInbox([conversation('c1')]);
  fillInbox([conversation('c1')], { c1: { messages: views('c1', [{}]) } });
});
afterEach(() => {
  useChatStore.getState().reset();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

function composer() {
  renderInbox('/inbox/c1');
  return screen.getByPlaceholderText('Message…');
}

const bubbles = () =>
  useChatStore
    .getState()
    .threadOf('c1')
    .messages.map((m) => m.text);

describe('composer', () => {
  it('Enter sends the text and clears the field; Shift+Enter does not send', () => {
    const field = composer();
    fireEvent.change(field, { target: { value: 'line one' } });
    fireEvent.keyDown(field, { key: 'Enter', shiftKey: true });
    expect(api.sendTextMessage).not.toHaveBeenCalled();
    fireEvent.keyDown(field, { key: 'Enter' });
    expect(api.sendTextMessage).toHaveBeenCalledWith('c1', expect.stringMatching(/^c_/), 'line one');
    expect(field).toHaveValue('');
    expect(bubbles()).toEqual(['text 0', 'line one']);
  });

  it('a text whose send failed comes back to the field, unless something new was typed', async () => {
    const field = composer();
    const first = deferred<never>();
    api.sendTextMessage.mockReturnValueOnce(first.promise);
    fireEvent.change(field, { target: { value: 'lost on the way' } });
    fireEvent.keyDown(field, { key: 'Enter' });
    expect(field).toHaveValue('');
    await act(async () => first.reject(new TypeError('Failed to fetch')));
    expect(field).toHaveValue('lost on the way');

    const second = deferred<never>();
    api.sendTextMessage.mockReturnValueOnce(second.promise);
    fireEvent.keyDown(field, { key: 'Enter' });
    fireEvent.change(field, { target: { value: 'next thought' } });
    await act(async () => second.reject(new TypeError('Failed to fetch')));
    expect(field).toHaveValue('next thought');
  });

  it.each([
    ['only spaces', '   '],
    ['only zero-width spaces', '\u200B\u200B'],
    ['only invisible and other white space', '\u00A0\u2060\uFEFF\u3000'],
  ])('a text of %s is not sent and the Send button stays disabled', (_, text) => {
    const field = composer();
    fireEvent.change(field, { target: { value: text } });
    expect(screen.getByRole('button', { name: 'Send' })).toBeDisabled();
    fireEvent.keyDown(field, { key: 'Enter' });
    expect(api.sendTextMessage).not.toHaveBeenCalled();
  });

  it('typing continuously sends one start; a pause of 2500 ms sends the stop', () => {
    const sendTyping = vi.spyOn(realtimeClient, 'sendTyping');
    const field = composer();
    for (const text of ['h', 'he', 'hel', 'hell']) {
      fireEvent.change(field, { target: { value: text } });
      act(() => vi.advanceTimersByTime(1000));
    }
    expect(sendTyping.mock.calls).toEqual([['c1', true]]);
    act(() => vi.advanceTimersByTime(TYPING_IDLE_MS - 1000 - 1));
    expect(sendTyping.mock.calls).toEqual([['c1', true]]);
    act(() => vi.advanceTimersByTime(1));
    expect(sendTyping.mock.calls).toEqual([
      ['c1', true],
      ['c1', false],
    ]);
  });

  it('an incoming message keeps what is being written', () => {
    // The store listens to the channel; the channel itself stays closed in this test.
    vi.spyOn(realtimeClient, 'setAuthenticated').mockImplementation(() => undefined);
    useChatStore.getState().start();
    const field = composer();
    fireEvent.change(field, { target: { value: 'draft' } });
    act(() => {
      realtimeClient.handleIncoming(
        JSON.stringify({
          type: 'message_created',
          conversationId: 'c1',
          msg: {
            id: 'x1',
            conversationId: 'c1',
            senderId: 'u_c1',
            kind: 'text',
            createdAt: '2026-12-16T11:00:00Z',
            textPlain: 'incoming',
          },
        }),
      );
    });
    expect(screen.getByText('incoming')).toBeInTheDocument();
    expect(field).toHaveValue('draft');
  });
});

describe('share sheet', () => {
  it('a share that finishes after its sheet was closed leaves a sheet opened since alone', async () => {
    api.lookUpUser.mockResolvedValue({ id: 'u5', username: 'zed', display_name: 'Zed', avatar_url: null });
    const sending = deferred<void>();
    vi.spyOn(useChatStore.getState(), 'sendProfileShare').mockReturnValue(sending.promise);
    composer();
    fireEvent.click(screen.getByRole('button', { name: 'Add attachment' }));
    fireEvent.click(screen.getByRole('button', { name: 'Profile' }));
    fireEvent.change(screen.getByPlaceholderText('Enter a username…'), { target: { value: 'zed' } });
    await act(async () => vi.advanceTimersByTime(1000));
    fireEvent.click(screen.getByRole('button', { name: /Zed/ }));
    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    fireEvent.click(screen.getByRole('button', { name: 'Add attachment' }));
    expect(screen.getByRole('dialog', { name: 'Send' })).toBeInTheDocument();

    await act(async () => sending.resolve());
    expect(screen.getByRole('dialog', { name: 'Send' })).toBeInTheDocument();
  });
});
