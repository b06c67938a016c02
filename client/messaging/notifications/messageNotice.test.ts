import { describe, expect, it } from 'vitest';
import type { MessageRecord } from '../records/messagingRecords';
import { NOTICE_QUIET_MS, noticeFor, type NoticeSituation } from './messageNotice';

function message(overrides: Partial<MessageRecord> = {}): MessageRecord {
  return {
    id: 'msg_1',
    conversationId: 'cnv_a',
    senderId: 'usr_other',
    kind: 'text',
    textPlain: 'see you at the show',
    content: { text: 'see you at the show' },
    createdAt: '2027-01-05T10:00:00.000Z',
    clientId: null,
    sender: { id: 'usr_other', username: 'marisol', display_name: 'Marisol Vega', avatar_url: null },
    entity: null,
    ...overrides,
  } as MessageRecord;
}

const base: NoticeSituation = {
  enabled: true,
  selfUserId: 'usr_demo',
  openConversationId: null,
  windowFocused: true,
  lastNoticeAt: new Map(),
  now: 100_000,
};

describe('noticeFor', () => {
  it('names the sender and carries the text, keyed by its conversation', () => {
    expect(noticeFor(message(), base)).toEqual({
      conversationId: 'cnv_a',
      title: 'Marisol Vega',
      body: 'see you at the show',
    });
  });

  it.each([
    ['turned off', message(), { enabled: false }],
    ['signed out', message(), { selfUserId: null }],
    ["the listener's own message", message({ senderId: 'usr_demo' }), {}],
    ['the conversation open in the focused window', message(), { openConversationId: 'cnv_a' }],
    [
      'a burst: the conversation notified a moment ago',
      message(),
      { lastNoticeAt: new Map([['cnv_a', 100_000 - NOTICE_QUIET_MS + 1]]) },
    ],
  ])('shows nothing when %s', (_name, incoming, situation) => {
    expect(noticeFor(incoming, { ...base, ...situation })).toBeNull();
  });

  it.each([
    [
      'the conversation is open but the window is in the background',
      { openConversationId: 'cnv_a', windowFocused: false },
    ],
    ['another conversation is open', { openConversationId: 'cnv_b' }],
    ['the quiet time has passed', { lastNoticeAt: new Map([['cnv_a', 100_000 - NOTICE_QUIET_MS]]) }],
    ['another conversation notified just now', { lastNoticeAt: new Map([['cnv_b', 100_000]]) }],
  ])('notifies when %s', (_name, situation) => {
    expect(noticeFor(message(), { ...base, ...situation })).not.toBeNull();
  });

  it('says what the inbox says of a share, and falls back to the user name or a plain title', () => {
    const share = message({
      kind: 'track_share',
      textPlain: null,
      content: null,
      sender: { id: 'usr_other', username: 'marisol', display_name: '\u200b ', avatar_url: null },
    } as Partial<MessageRecord>);
    expect(noticeFor(share, base)).toMatchObject({ title: 'marisol', body: 'Sent a track' });
    expect(noticeFor(message({ sender: null }), base)?.title).toBe('New message');
  });
});
