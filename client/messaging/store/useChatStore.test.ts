import { afterEach, describe, expect, it, vi } from 'vitest';
import { resetSessionStores, startSessionStores } from '../../session/storeRegistry';
import { realtimeClient } from '../realtime/windowRealtime';
import * as requests from './chatRequests';
import { useChatStore } from './useChatStore';

vi.mock('./chatRequests', async (importOriginal) => ({
  ...(await importOriginal<object>()),
  fetchInbox: vi.fn(),
}));

afterEach(() => {
  vi.restoreAllMocks();
});

describe('the window\u2019s chat store', () => {
  it('starts with the confirmed session and empties at sign-out, turning the channel on and off', async () => {
    const channel = vi.spyOn(realtimeClient, 'setAuthenticated').mockImplementation(() => undefined);
    vi.mocked(requests.fetchInbox).mockResolvedValue([]);
    startSessionStores('u1');
    expect(useChatStore.getState()).toMatchObject({ selfUserId: 'u1', started: true });
    expect(channel).toHaveBeenLastCalledWith(true);
    expect(requests.fetchInbox).toHaveBeenCalledTimes(1);
    resetSessionStores();
    expect(useChatStore.getState()).toMatchObject({ selfUserId: null, started: false, handlerId: null });
    expect(channel).toHaveBeenLastCalledWith(false);
  });
});
