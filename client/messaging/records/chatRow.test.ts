import { describe, expect, it } from 'vitest';
import { buildChatRow, isUnread, placeholderChat, previewText } from './chatRow';
import { readConversation, type ConversationRecord, type MessagePreview } from './messagingRecords';

const SELF = 'me';
const ana = { id: 'ana', username: 'ana_b', displayName: 'Ana', avatarUrl: 'ana.png' };

function conversation(fields: Record<string, unknown>): ConversationRecord {
  const read = readConversation({ id: 'c1', createdAt: '2026-12-01T00:00:00Z', ...fields });
  if (!read) throw new Error('fixture does not read');
  return read;
}

function last(senderId: string, createdAt = '2026-12-16T10:00:00Z', extra: Record<string, unknown> = {}) {
  return { id: 'm1', conversationId: 'c1', senderId, kind: 'text', createdAt, ...extra };
}

describe('preview text', () => {
  const preview = (fields: Partial<MessagePreview>): MessagePreview => ({
    id: 'm',
    conversationId: 'c',
    senderId: 's',
    kind: 'text',
    createdAt: 't',
    textPlain: null,
    content: null,
    ...fields,
  });
  const content = {
    text: ' from content ',
    trackId: null,
    albumId: null,
    artistId: null,
    userId: null,
    caption: null,
    gifUrl: null,
    width: null,
    height: null,
    provider: null,
  };

  it.each([
    [null, 'No messages yet'],
    [preview({ textPlain: '  hello  ' }), 'hello'],
    [preview({ textPlain: '   ', content }), 'from content'],
    [preview({ textPlain: '\u200B\u2060', content }), 'from content'],
    [preview({ kind: 'text' }), 'Message'],
    [preview({ kind: 'track_share' }), 'Sent a track'],
    [preview({ kind: 'gif' }), 'Sent a GIF'],
    [preview({ kind: 'album_share' }), 'Sent an album'],
    [preview({ kind: 'artist_share' }), 'Sent an artist'],
    [preview({ kind: 'profile_share' }), 'Sent a profile'],
    [preview({ kind: 'sticker' }), 'Message'],
  ])('%j reads %s', (message, expected) => {
    expect(previewText(message)).toBe(expected);
  });
});

describe('unread rule', () => {
  it.each([
    ['no listener id', {}, null, false],
    ['no last message', { lastMessage: undefined }, SELF, false],
    ['own last message', { lastMessage: last(SELF) }, SELF, false],
    ['direct, sender is not the other user', { otherUser: ana, lastMessage: last('someone') }, SELF, false],
    ['never read', { otherUser: ana }, SELF, true],
    ['read before the message', { otherUser: ana, lastReadAt: '2026-12-16T09:00:00Z' }, SELF, true],
    ['read at the message', { otherUser: ana, lastReadAt: '2026-12-16T10:00:00Z' }, SELF, false],
    ['read after the message', { otherUser: ana, lastReadAt: '2026-12-16T11:00:00Z' }, SELF, false],
    [
      'unparseable message time',
      { otherUser: ana, lastReadAt: '2026-12-16T11:00:00Z', lastMessage: last('ana', 'x') },
      SELF,
      true,
    ],
    [
      'group, anyone',
      { conversationType: 'group', lastMessage: last('bob'), lastReadAt: '2026-12-16T09:00:00Z' },
      SELF,
      true,
    ],
  ])('%s', (_, fields, self, expected) => {
    expect(isUnread(conversation({ lastMessage: last('ana'), ...fields }), self)).toBe(expected);
  });
});

describe('chat row', () => {
  const NOW = Date.parse('2026-12-16T12:00:00Z');
  const member = (id: string, displayName?: string, avatarUrl?: string) => ({
    id,
    username: `${id}_u`,
    displayName,
    avatarUrl,
  });

  it.each([
    [[member('a')], '1 member'],
    [[member('a'), member('b'), member('c')], '3 members'],
    [[], '0 members'],
  ])('a group with members %j reads %s', (members, subtitle) => {
    const row = buildChatRow(conversation({ conversationType: 'group', members }), SELF, NOW);
    expect(row.subtitle).toBe(subtitle);
    expect(row.name).toBe('Group');
    expect(row.avatarUrl).toBeNull();
  });

  it('names a group by its title and lists member names and avatars', () => {
    const row = buildChatRow(
      conversation({
        conversationType: 'group',
        title: 'Band',
        members: [member('a', 'Alpha', 'a.png'), member('b')],
      }),
      SELF,
      NOW,
    );
    expect(row).toMatchObject({ name: 'Band', memberNames: ['Alpha', 'b_u'], memberAvatarUrls: ['a.png'] });
  });

  it.each([
    [ana, 'Ana', '@ana_b', 'ana.png'],
    [{ id: 'ana', username: 'ana_b' }, 'ana_b', '@ana_b', null],
    [undefined, 'Chat', '', null],
  ])('a direct row with %j reads %s', (otherUser, name, subtitle, avatarUrl) => {
    const row = buildChatRow(conversation({ otherUser }), SELF, NOW);
    expect(row).toMatchObject({ kind: 'dm', name, subtitle, avatarUrl });
  });

  it('takes the time from lastMessageAt, else the last message', () => {
    const withActivity = conversation({
      lastMessageAt: '2026-12-16T11:00:00Z',
      lastMessage: last('ana', '2026-12-16T11:59:50Z'),
    });
    expect(buildChatRow(withActivity, SELF, NOW).time).toBe('1h');
    const withoutActivity = conversation({ lastMessage: last('ana', '2026-12-16T10:00:00Z') });
    expect(buildChatRow(withoutActivity, SELF, NOW).time).toBe('2h');
  });

  it('counts one unread for an unread conversation', () => {
    expect(buildChatRow(conversation({ otherUser: ana, lastMessage: last('ana') }), SELF, NOW)).toMatchObject(
      {
        unreadCount: 1,
        otherUserId: 'ana',
        otherUsername: 'ana_b',
        lastMessage: 'Message',
      },
    );
  });

  it('the placeholder is a nameless direct chat', () => {
    expect(placeholderChat('c9')).toMatchObject({
      id: 'c9',
      kind: 'dm',
      name: 'Chat',
      subtitle: '',
      time: '',
      unreadCount: 0,
      avatarUrl: null,
    });
  });
});
