import { describe, expect, it } from 'vitest';
import {
  readConversation,
  readMessage,
  readMessageEntity,
  readReadState,
  readMessagingPerson,
  toPreview,
} from './messagingRecords';

const message = {
  id: 'm1',
  conversation_id: 'c1',
  sender_id: 'u2',
  kind: 'text',
  created_at: '2026-12-16T10:00:00Z',
  text_plain: 'hi',
  client_id: 'c_1_1234',
  content: { text: 'hi', track_id: 't1', gif_url: 'g', width: 10, height: 'tall' },
  sender: { id: 'u2', username: 'ana', display_name: 'Ana' },
};

describe('person of a messaging record', () => {
  it.each([
    ['camel case', { id: 'u1', username: 'ana', displayName: 'Ana', avatarUrl: 'a.png' }, 'Ana', 'a.png'],
    ['snake case', { id: 'u1', username: 'ana', display_name: 'Ana', avatar_url: 'a.png' }, 'Ana', 'a.png'],
    ['camel wins', { id: 'u1', username: 'ana', displayName: 'A', display_name: 'B' }, 'A', null],
  ])('reads %s', (_, source, display_name, avatar_url) => {
    expect(readMessagingPerson(source)).toEqual({ id: 'u1', username: 'ana', display_name, avatar_url });
  });

  it.each([
    ['an empty id', { id: '', username: 'ana' }],
    ['no username', { id: 'u1' }],
    ['a numeric id', { id: 5, username: 'ana' }],
    ['a list', [{ id: 'u1', username: 'ana' }]],
    ['text', 'ana'],
  ])('is none for %s', (_, source) => {
    expect(readMessagingPerson(source)).toBeNull();
  });
});

describe('message', () => {
  it('reads snake-case fields, content and sender', () => {
    const read = readMessage(message);
    expect(read).toMatchObject({
      id: 'm1',
      conversationId: 'c1',
      senderId: 'u2',
      kind: 'text',
      createdAt: '2026-12-16T10:00:00Z',
      textPlain: 'hi',
      clientId: 'c_1_1234',
      sender: { id: 'u2', username: 'ana', display_name: 'Ana', avatar_url: null },
      entity: null,
    });
    expect(read?.content).toMatchObject({ text: 'hi', trackId: 't1', gifUrl: 'g', width: 10, height: null });
  });

  it.each(['id', 'conversation_id', 'sender_id', 'kind', 'created_at'])('is dropped without %s', (field) => {
    expect(readMessage({ ...message, [field]: undefined })).toBeNull();
    expect(readMessage({ ...message, [field]: '' })).toBeNull();
  });

  it('reads createdAt in camel case and keeps unknown kinds', () => {
    const { created_at: _, ...rest } = message;
    expect(readMessage({ ...rest, createdAt: 'x', kind: 'sticker' })).toMatchObject({
      createdAt: 'x',
      kind: 'sticker',
    });
  });

  it('reduces to a preview with exactly the preview fields', () => {
    const read = readMessage(message)!;
    expect(Object.keys(toPreview(read)).sort()).toEqual(
      ['content', 'conversationId', 'createdAt', 'id', 'kind', 'senderId', 'textPlain'].sort(),
    );
  });
});

describe('message entity', () => {
  it('names the artist only from a single artist object', () => {
    expect(readMessageEntity({ name: 'Song', artists: { name: 'Band' } })?.artistsName).toBe('Band');
    expect(readMessageEntity({ name: 'Song', artists: [{ name: 'Band' }] })?.artistsName).toBeNull();
  });

  it('reads snake-case fields', () => {
    expect(
      readMessageEntity({
        source_id: 's',
        artwork_url: 'a',
        image_url: 'i',
        avatar_url: 'v',
        display_name: 'D',
      }),
    ).toMatchObject({ sourceId: 's', artworkUrl: 'a', imageUrl: 'i', avatarUrl: 'v', displayName: 'D' });
  });
});

describe('read state', () => {
  it.each([
    [
      { userId: 'u', lastReadMessageId: 'm', lastReadAt: 't' },
      { userId: 'u', lastReadMessageId: 'm', lastReadAt: 't' },
    ],
    [
      { user_id: 'u', last_read_message_id: 'm', last_read_at: 't' },
      { userId: 'u', lastReadMessageId: 'm', lastReadAt: 't' },
    ],
    [{ user_id: 'u' }, { userId: 'u', lastReadMessageId: null, lastReadAt: null }],
    [{ user_id: '' }, null],
  ])('reads %j', (source, expected) => {
    expect(readReadState(source)).toEqual(expected);
  });
});

describe('conversation', () => {
  const base = { id: 'c1', created_at: '2026-12-01T00:00:00Z' };

  it.each([
    ['group', 'group'],
    ['GROUP', 'dm'],
    ['direct', 'dm'],
    [undefined, 'dm'],
  ])('type %s reads as %s', (type, expected) => {
    expect(readConversation({ ...base, conversation_type: type })?.conversationType).toBe(expected);
  });

  it('drops member entries that do not read and treats a non-list as no members', () => {
    const read = readConversation({ ...base, members: [{ id: 'a', username: 'a' }, { id: 'b' }, 'c'] });
    expect(read?.members.map((m) => m.id)).toEqual(['a']);
    expect(readConversation({ ...base, members: { id: 'a', username: 'a' } })?.members).toEqual([]);
  });

  it('reads the other user, last message and read position in either case', () => {
    const read = readConversation({
      ...base,
      other_user: { id: 'u2', username: 'ana' },
      last_message: message,
      last_read_message_id: 'm0',
      last_read_at: '2026-12-16T09:00:00Z',
      last_message_at: '2026-12-16T10:00:00Z',
    });
    expect(read).toMatchObject({
      otherUser: { id: 'u2' },
      lastMessage: { id: 'm1', textPlain: 'hi' },
      lastReadMessageId: 'm0',
      lastReadAt: '2026-12-16T09:00:00Z',
      lastMessageAt: '2026-12-16T10:00:00Z',
      title: '',
    });
    expect(read?.lastMessage).not.toHaveProperty('clientId');
  });

  it.each([{ created_at: 'x' }, { id: 'c1' }, { id: '', created_at: 'x' }, null, []])(
    'is none for %j',
    (source) => {
      expect(readConversation(source)).toBeNull();
    },
  );
});
