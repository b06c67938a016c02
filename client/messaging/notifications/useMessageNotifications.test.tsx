import { act, render, screen } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from 'react-router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { RealtimeHandler } from '../realtime/realtimeClient';
import type { MessageContent, MessageRecord } from '../records/messagingRecords';

const handlers = new Map<string, RealtimeHandler>();
vi.mock('../realtime/windowRealtime', () => ({
  realtimeClient: {
    addHandler: (handler: RealtimeHandler) => {
      const id = `h${handlers.size + 1}`;
      handlers.set(id, handler);
      return id;
    },
    removeHandler: (id: string) => handlers.delete(id),
    setAuthenticated: () => undefined,
    sendDelivered: () => undefined,
  },
}));

const { useMessageNotifications } = await import('./useMessageNotifications');
const { useChatStore } = await import('../store/useChatStore');
const { usePreferences } = await import('../../shared/preferences/preferencesStore');

class FakeNotification {
  static permission: NotificationPermission = 'granted';
  static shown: FakeNotification[] = [];
  onclick: (() => void) | null = null;
  closed = false;
  constructor(
    readonly title: string,
    readonly options: NotificationOptions,
  ) {
    FakeNotification.shown.push(this);
  }
  close() {
    this.closed = true;
  }
}

function incoming(conversationId: string, senderId = 'usr_other', text = 'hello there'): MessageRecord {
  return {
    id: `msg_${Math.random()}`,
    conversationId,
    senderId,
    kind: 'text',
    textPlain: text,
    content: { text } as MessageContent,
    createdAt: '2027-01-05T10:00:00.000Z',
    clientId: null,
    sender: { id: senderId, username: 'marisol', display_name: 'Marisol Vega', avatar_url: null },
    entity: null,
  };
}

function deliver(message: MessageRecord) {
  act(() =>
    handlers.forEach((handler) =>
      handler({ type: 'message_created', conversationId: message.conversationId, message }),
    ),
  );
}

function Where() {
  return <output data-testid="where">{useLocation().pathname}</output>;
}
const where = () => screen.getByTestId('where').textContent;
function Notifier() {
  useMessageNotifications();
  return null;
}

function mount(path: string) {
  return render(
    <MemoryRouter initialEntries={[path]}>
      <Notifier />
      <Routes>
        <Route path="*" element={<Where />} />
      </Routes>
    </MemoryRouter>,
  );
}

beforeEach(() => {
  FakeNotification.shown = [];
  FakeNotification.permission = 'granted';
  vi.stubGlobal('Notification', FakeNotification);
  vi.spyOn(document, 'hasFocus').mockReturnValue(true);
  useChatStore.setState({ selfUserId: 'usr_demo' });
  usePreferences.setState({ messageNotifications: true });
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
  handlers.clear();
});

describe('message notifications', () => {
  it('notify of a message from someone else with the sender and text; a click opens its conversation', () => {
    mount('/home');
    deliver(incoming('cnv_a'));
    expect(FakeNotification.shown).toHaveLength(1);
    const [notice] = FakeNotification.shown;
    expect(notice).toMatchObject({ title: 'Marisol Vega', options: { body: 'hello there', tag: 'cnv_a' } });
    act(() => notice!.onclick!());
    expect(where()).toBe('/inbox/cnv_a');
    expect(notice!.closed).toBe(true);
  });

  it('a burst in one conversation is one notification, another conversation gets its own', () => {
    mount('/home');
    deliver(incoming('cnv_a'));
    deliver(incoming('cnv_a', 'usr_other', 'and another'));
    deliver(incoming('cnv_b'));
    expect(FakeNotification.shown.map((n) => n.options.tag)).toEqual(['cnv_a', 'cnv_b']);
  });

  it.each([
    ['the conversation is open in the focused window', '/inbox/cnv_a', () => undefined],
    ['the message is the listener’s own', '/home', () => useChatStore.setState({ selfUserId: 'usr_other' })],
    ['the setting is off', '/home', () => usePreferences.setState({ messageNotifications: false })],
    ['the page may not notify', '/home', () => (FakeNotification.permission = 'denied')],
  ])('stay silent when %s', (_name, path, arrange) => {
    arrange();
    mount(path);
    deliver(incoming('cnv_a'));
    expect(FakeNotification.shown).toHaveLength(0);
  });

  it('notify for the open conversation while the window is in the background', () => {
    vi.spyOn(document, 'hasFocus').mockReturnValue(false);
    mount('/inbox/cnv_a');
    deliver(incoming('cnv_a'));
    expect(FakeNotification.shown).toHaveLength(1);
  });
});
