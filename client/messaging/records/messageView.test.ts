import { describe, expect, it } from 'vitest';
import { buildChatRow } from './chatRow';
import { buildMessageView, withReadReceipts } from './messageView';
import { clockTime } from './messageTimes';
import { readConversation, readMessage, type MessageRecord, type ReadState } from './messagingRecords';

const SELF = 'me';
const dm = buildChatRow(
  readConversation({
    id: 'c1',
    createdAt: 't',
    otherUser: { id: 'ana', username: 'ana_b', displayName: 'Ana' },
  })!,
  SELF,
);
const group = buildChatRow(
  readConversation({ id: 'c2', createdAt: 't', conversationType: 'group', title: 'Band' })!,
  SELF,
);

function message(fields: Record<string, unknown>): MessageRecord {
  const read = readMessage({
    id: 'm1',
    conversationId: 'c1',
    senderId: SELF,
    kind: 'text',
    createdAt: '2026-12-16T10:00:00Z',
    ...fields,
  });
  if (!read) throw new Error('fixture does not read');
  return read;
}

describe('message view texts', () => {
  it.each([
    ['textPlain trimmed', { textPlain: '  hi  ' }, 'hi', null],
    ['only spaces falls back to content', { textPlain: '   ', content: { text: ' body ' } }, 'body', null],
    [
      'only invisible characters fall back to content',
      { textPlain: '\u200B\uFEFF', content: { text: '\u00A0body\u200B' } },
      'body',
      null,
    ],
    ['both empty', { textPlain: ' ', content: { text: '' } }, null, null],
    [
      'share caption from content',
      { kind: 'track_share', textPlain: 'plain', content: { caption: ' look ' } },
      null,
      'look',
    ],
    ['share caption from textPlain', { kind: 'gif', textPlain: ' plain ' }, null, 'plain'],
  ])('%s', (_, fields, text, caption) => {
    const view = buildMessageView(message(fields), dm, [], SELF);
    expect(view.text).toBe(text);
    expect(view.caption).toBe(caption);
  });

  it.each([
    ['the sender display name', { sender: { id: 'ana', username: 'ana_b', displayName: 'Ana B' } }, 'Ana B'],
    ['the sender user name', { sender: { id: 'ana', username: 'ana_b' } }, 'ana_b'],
    ['You for own messages', { senderId: SELF }, 'You'],
    ['the chat name otherwise', { senderId: 'ana' }, 'Ana'],
  ])('the sender name is %s', (_, fields, name) => {
    expect(buildMessageView(message(fields), dm, [], SELF).senderName).toBe(name);
  });

  it('marks own messages and formats the clock time', () => {
    const view = buildMessageView(message({ senderId: SELF, clientId: 'c_1_1111' }), dm, [], SELF);
    expect(view).toMatchObject({
      isMine: true,
      isSending: false,
      clientId: 'c_1_1111',
      timestamp: clockTime('2026-12-16T10:00:00Z'),
    });
    expect(buildMessageView(message({ senderId: 'ana' }), dm, [], SELF).isMine).toBe(false);
  });
});

describe('attachment view', () => {
  const entity = {
    id: 'e1',
    name: 'Name',
    source: 'apple_music',
    source_id: 's1',
    artwork_url: 'art',
    image_url: 'img',
    artists: { name: 'Band' },
  };

  it.each([
    [
      'track_share',
      {
        kind: 'song',
        title: 'Name',
        subtitle: 'Band',
        imageUrl: 'art',
        entityId: 'e1',
        source: 'apple_music',
        sourceId: 's1',
      },
    ],
    ['album_share', { kind: 'album', title: 'Name', subtitle: 'Band', imageUrl: 'art' }],
    ['artist_share', { kind: 'artist', title: 'Name', subtitle: null, imageUrl: 'img' }],
  ])('%s', (kind, expected) => {
    expect(buildMessageView(message({ kind, entity }), dm, [], SELF).attachment).toMatchObject({
      id: 'm1',
      ...expected,
    });
  });

  it.each([
    ['track_share', 'Track'],
    ['album_share', 'Album'],
    ['artist_share', 'Artist'],
    ['profile_share', 'Profile'],
    ['gif', 'GIF'],
  ])('%s without an entity is titled %s', (kind, title) => {
    expect(buildMessageView(message({ kind }), dm, [], SELF).attachment?.title).toBe(title);
  });

  it('a profile share carries the user name and no source', () => {
    const view = buildMessageView(
      message({
        kind: 'profile_share',
        entity: { id: 'u5', username: 'zed', avatar_url: 'z.png', source: 'x' },
      }),
      dm,
      [],
      SELF,
    );
    expect(view.attachment).toMatchObject({
      kind: 'profile',
      title: 'zed',
      subtitle: '@zed',
      imageUrl: 'z.png',
      username: 'zed',
      entityId: 'u5',
      source: null,
    });
  });

  it('a gif takes its address and size from the content', () => {
    const view = buildMessageView(
      message({ kind: 'gif', content: { gif_url: 'g.gif', width: 200, height: 100 } }),
      dm,
      [],
      SELF,
    );
    expect(view.attachment).toMatchObject({ kind: 'gif', gifUrl: 'g.gif', gifWidth: 200, gifHeight: 100 });
  });

  it('text and unknown kinds have none', () => {
    expect(buildMessageView(message({}), dm, [], SELF).attachment).toBeNull();
    expect(buildMessageView(message({ kind: 'sticker' }), dm, [], SELF).attachment).toBeNull();
  });
});

describe('read receipt', () => {
  const older = message({ id: 'm1', createdAt: '2026-12-16T10:00:00Z' });
  const newer = message({ id: 'm2', createdAt: '2026-12-16T10:01:00Z' });
  const views = [older, newer].map((m) => buildMessageView(m, dm, [], SELF));
  const readAt = '2026-12-16T10:05:00Z';
  const labels = (chat = dm, states: ReadState[]) =>
    withReadReceipts(views, chat, states).map((v) => v.readReceiptLabel);

  it('only the message the other user read last is labelled', () => {
    expect(labels(dm, [{ userId: 'ana', lastReadMessageId: 'm1', lastReadAt: readAt }])).toEqual([
      `Read at ${clockTime(readAt)}`,
      null,
    ]);
  });

  it('reads Seen without a readable time', () => {
    expect(labels(dm, [{ userId: 'ana', lastReadMessageId: 'm2', lastReadAt: null }])).toEqual([
      null,
      'Seen',
    ]);
  });

  it.each([
    ['own read state', [{ userId: SELF, lastReadMessageId: 'm2', lastReadAt: readAt }], dm],
    ['a group', [{ userId: 'ana', lastReadMessageId: 'm2', lastReadAt: readAt }], group],
  ])('none for %s', (_, states, chat) => {
    expect(labels(chat, states)).toEqual([null, null]);
  });

  it('others\u2019 messages get none', () => {
    const theirs = buildMessageView(
      message({ id: 'm3', senderId: 'ana' }),
      dm,
      [{ userId: 'ana', lastReadMessageId: 'm3', lastReadAt: readAt }],
      SELF,
    );
    expect(theirs.readReceiptLabel).toBeNull();
  });
});
