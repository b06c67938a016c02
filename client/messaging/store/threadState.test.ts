import { describe, expect, it } from 'vitest';
import type { MessageView } from '../records/messageView';
import { EMPTY_THREAD, mergeNewestPage } from './threadState';

function view(id: string, fields: Partial<MessageView> = {}): MessageView {
  return {
    id,
    clientId: null,
    kind: 'text',
    senderId: 'ana',
    senderName: 'Ana',
    senderAvatarUrl: null,
    text: id,
    caption: null,
    isMine: false,
    createdAt: '2026-12-16T12:00:00Z',
    timestamp: '12:00',
    isSending: false,
    readReceiptLabel: null,
    attachment: null,
    ...fields,
  };
}

const sending = view('c_1_1000', { clientId: 'c_1_1000', isSending: true, isMine: true });
const sentCopy = view('s1', { clientId: 'c_1_1000', isMine: true });

describe('mergeNewestPage', () => {
  it.each([
    ['new messages after the held ones', ['m1', 'm2'], ['m1', 'm2', 'm3', 'm4'], ['m1', 'm2', 'm3', 'm4']],
    [
      'a page that reaches further back than the held start',
      ['m3'],
      ['m1', 'm2', 'm3', 'm4'],
      ['m1', 'm2', 'm3', 'm4'],
    ],
    ['nothing new', ['m1', 'm2'], ['m1', 'm2'], ['m1', 'm2']],
  ])('%s', (_, heldIds, pageIds, expected) => {
    const thread = { ...EMPTY_THREAD, messages: heldIds.map((id) => view(id)) };
    const merged = mergeNewestPage(
      thread,
      pageIds.map((id) => view(id)),
      { nextCursor: 'k', hasMore: true },
    );
    expect(merged.messages.map((m) => m.id)).toEqual(expected);
    expect(merged).toMatchObject({ nextCursor: null, hasMore: false });
  });

  it('puts a missed message before the service copy of the listener\u2019s own later send', () => {
    const thread = { ...EMPTY_THREAD, messages: [view('m1'), sending] };
    const merged = mergeNewestPage(thread, [view('m1'), view('m2'), sentCopy], {
      nextCursor: null,
      hasMore: false,
    });
    expect(merged.messages.map((m) => [m.id, m.isSending])).toEqual([
      ['m1', false],
      ['m2', false],
      ['s1', false],
    ]);
  });

  it('a page sharing nothing with the thread replaces it, keeping what is still being sent', () => {
    const thread = { ...EMPTY_THREAD, messages: [view('m1'), sending], nextCursor: 'old', hasMore: true };
    const merged = mergeNewestPage(thread, [view('m60'), view('m61')], { nextCursor: 'k60', hasMore: true });
    expect(merged.messages.map((m) => m.id)).toEqual(['m60', 'm61', 'c_1_1000']);
    expect(merged).toMatchObject({ nextCursor: 'k60', hasMore: true });
  });
});
