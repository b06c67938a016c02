import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { resetSessionStores, startSessionStores } from '../../session/storeRegistry';
import { realtimeClient } from '../realtime/windowRealtime';
import * as requests from './chatRequests';
import { conversationFixture } from './chatStoreTestKit';
import { useChatStore } from './useChatStore';

vi.mock('./chatRequests', async (importOriginal) => ({
  ...(await importOriginal<object>()),
  fetchInbox: vi.fn(),
}));

const inboxes: Record<string, ReturnType<typeof conversationFixture>[]> = {
  u1: [conversationFixture('with-ana')],
  u2: [conversationFixture('with-bo', { otherUser: { id: 'bo', username: 'bo', displayName: 'Bo' } })],
};
let channel: ReturnType<typeof vi.spyOn>;

beforeEach(() => {
  resetSessionStores();
  channel = vi.spyOn(realtimeClient, 'setAuthenticated').mockImplementation(() => undefined);
  vi.mocked(requests.fetchInbox).mockImplementation(
    async () => inboxes[useChatStore.getState().selfUserId!]!,
  );
});
afterEach(() => {
  resetSessionStores();
  vi.restoreAllMocks();
});

const shownChats = () => useChatStore.getState().chats.map((chat) => chat.name);

describe('the window\u2019s chat store through the sign-in', () => {
  it('a confirmed session shows the listener\u2019s inbox once, however often the session is checked', async () => {
    startSessionStores('u1');
    startSessionStores('u1');
    await vi.waitFor(() => expect(shownChats()).toEqual(['Ana']));
    expect(requests.fetchInbox).toHaveBeenCalledTimes(1);
    expect(channel).toHaveBeenLastCalledWith(true);
  });

  it('sign-out empties the inbox and closes the channel', async () => {
    startSessionStores('u1');
    await vi.waitFor(() => expect(shownChats()).toEqual(['Ana']));
    resetSessionStores();
    expect(shownChats()).toEqual([]);
    expect(channel).toHaveBeenLastCalledWith(false);
  });

  it('a session check that answers with another listener shows that listener\u2019s inbox only', async () => {
    startSessionStores('u1');
    await vi.waitFor(() => expect(shownChats()).toEqual(['Ana']));
    startSessionStores('u2');
    expect(shownChats()).toEqual([]);
    await vi.waitFor(() => expect(shownChats()).toEqual(['Bo']));
    expect(useChatStore.getState().selfUserId).toBe('u2');
  });
});
