import { beforeEach, describe, expect, it, vi } from 'vitest';
import * as request from '../../api/request';
import { searchCatalogue } from '../share/shareRequests';
import {
  createGroup,
  ensureDirectConversation,
  fetchConversationPage,
  fetchInbox,
  resolveAppleItem,
  sendShareMessage,
  sendTextMessage,
} from './chatRequests';

vi.mock('../../api/request', () => ({ apiRequest: vi.fn() }));
const apiRequest = vi.mocked(request.apiRequest);

const message = {
  id: 'm1',
  conversation_id: 'c1',
  sender_id: 'u',
  kind: 'text',
  created_at: '2026-12-16T10:00:00Z',
};

beforeEach(() => {
  vi.resetAllMocks();
});

describe('replies', () => {
  it('the inbox drops records that do not read, and anything but a list reads as empty', async () => {
    apiRequest.mockResolvedValueOnce({ inbox: [{ id: 'c1', created_at: 't' }, { id: 'c2' }] });
    expect((await fetchInbox()).map((c) => c.id)).toEqual(['c1']);
    apiRequest.mockResolvedValueOnce({ inbox: { id: 'c1' } });
    expect(await fetchInbox()).toEqual([]);
  });

  it('a conversation page reads snake case and falls back to the requested id', async () => {
    apiRequest.mockResolvedValueOnce({
      messages: [message, { id: 'bad' }],
      next_cursor: 'k',
      has_more: true,
      readStates: [{ user_id: 'u' }],
    });
    const page = await fetchConversationPage('c 1', 'k0');
    expect(apiRequest).toHaveBeenCalledWith('/conversations/c%201', { query: { limit: 40, cursor: 'k0' } });
    expect(page).toMatchObject({
      conversationId: 'c 1',
      nextCursor: 'k',
      hasMore: true,
      readStates: [{ userId: 'u' }],
    });
    expect(page.messages.map((m) => m.id)).toEqual(['m1']);
  });

  it('a send whose message does not read fails with its own sentence', async () => {
    apiRequest.mockResolvedValueOnce({ message: { id: 'm1' } });
    await expect(sendTextMessage('c1', 'c_1_1000', 'hi')).rejects.toThrow('Bad message payload');
    expect(apiRequest).toHaveBeenCalledWith('/messages/create', {
      method: 'POST',
      body: { conversationId: 'c1', clientId: 'c_1_1000', kind: 'text', text: 'hi' },
    });
  });

  it.each([
    ['track_share', 'trackId'],
    ['album_share', 'albumId'],
    ['artist_share', 'artistId'],
    ['profile_share', 'userId'],
  ] as const)('a %s carries the item as %s and no caption', async (kind, field) => {
    apiRequest.mockResolvedValueOnce({ message });
    await sendShareMessage('c1', 'c_1_1000', kind, 'x9');
    expect(apiRequest.mock.calls[0]![1]).toEqual({
      method: 'POST',
      body: { conversationId: 'c1', clientId: 'c_1_1000', kind, [field]: 'x9' },
    });
  });

  it('ensure and create group read the conversation id in either case, or fail', async () => {
    apiRequest.mockResolvedValueOnce({ conversation_id: 'c5' });
    expect(await ensureDirectConversation('u2')).toBe('c5');
    apiRequest.mockResolvedValueOnce({});
    await expect(ensureDirectConversation('u2')).rejects.toThrow('Missing conversation id');
    apiRequest.mockResolvedValueOnce({ conversationId: 'g1' });
    expect(await createGroup(['a', 'b'], '   ')).toBe('g1');
    expect(apiRequest.mock.calls.at(-1)![1]).toEqual({ method: 'POST', body: { memberIds: ['a', 'b'] } });
  });

  it.each([
    ['song', { track: { id: 't1' } }, 't1'],
    ['album', { album: { id: 7 } }, '7'],
  ] as const)('resolves an Apple %s to the service id', async (kind, reply, id) => {
    apiRequest.mockResolvedValueOnce(reply);
    expect(await resolveAppleItem(kind, 'a1')).toBe(id);
  });

  it('an Apple item that does not resolve fails with its sentence', async () => {
    apiRequest.mockResolvedValueOnce({ artist: {} });
    await expect(resolveAppleItem('artist', 'a1')).rejects.toThrow('Couldnt resolve artist');
  });

  it('the catalogue search reads its kind\u2019s results and nothing else', async () => {
    apiRequest.mockResolvedValueOnce({
      data: {
        results: {
          albums: {
            data: [
              { id: 'al1', attributes: { name: 'LP', artistName: 'Band', artwork: { url: 'u/{w}x{h}' } } },
              { attributes: {} },
            ],
          },
        },
      },
    });
    expect(await searchCatalogue('lp', 'albums')).toEqual([
      { id: 'al1', name: 'LP', artistName: 'Band', artworkUrl: 'u/{w}x{h}' },
    ]);
    apiRequest.mockResolvedValueOnce({ data: { results: { songs: { data: [{ id: 's' }] } } } });
    expect(await searchCatalogue('lp', 'albums')).toEqual([]);
  });
});
