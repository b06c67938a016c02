import { useEffect, useMemo, useRef, useState, type KeyboardEvent } from 'react';
import { placeholderChat, type ChatRow } from '../records/chatRow';
import { EMPTY_THREAD } from '../store/threadState';
import { useChatStore } from '../store/useChatStore';
import { ShareSheet } from '../share/ShareSheet';
import { Avatar } from './Avatar';
import { GroupOptionsSheet } from './GroupOptionsSheet';
import { BackToMessages } from './BackToMessages';
import { MessageRow } from './MessageRow';
import { useThreadScroll } from './useThreadScroll';
import { isBlankText } from '../../shared/text/visibleText';
import { LoadingShapes } from '../../ui/LoadingShapes';
import { LoadFailure } from '../../ui/LoadFailure';

/** After this long without an edit, the listener's typing stops. */
export const TYPING_IDLE_MS = 2500;

function useChat(conversationId: string): ChatRow {
  const held = useChatStore((s) => s.chats.find((chat) => chat.id === conversationId));
  return useMemo(() => held ?? placeholderChat(conversationId), [held, conversationId]);
}

function ConversationHeader({ chat, onGroupOptions }: { chat: ChatRow; onGroupOptions: () => void }) {
  const typing = useChatStore((s) => s.typingLabel(chat));
  const subline = typing ?? (chat.subtitle || (chat.kind === 'group' ? 'Group chat' : ''));
  return (
    <header className="inbox-chat__header">
      <BackToMessages />
      <Avatar url={chat.avatarUrl} name={chat.name} />
      <span className="inbox-chat__title">
        <h2>{chat.name}</h2>
        {subline && <span className="inbox-chat__subline">{subline}</span>}
      </span>
      {chat.kind === 'group' && (
        <button
          type="button"
          className="inbox-icon-button"
          aria-label="Group options"
          onClick={onGroupOptions}
        >
          ⋯
        </button>
      )}
    </header>
  );
}

function useComposer(conversationId: string, chat: ChatRow) {
  const [text, setText] = useState('');
  const idleTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const cancelIdle = () => {
    if (idleTimer.current !== null) clearTimeout(idleTimer.current);
    idleTimer.current = null;
  };

  useEffect(() => {
    useChatStore.getState().stopLocalTyping(conversationId);
    return () => {
      useChatStore.getState().stopLocalTyping(conversationId);
      if (idleTimer.current !== null) clearTimeout(idleTimer.current);
      idleTimer.current = null;
    };
  }, [conversationId]);

  const edit = (next: string) => {
    setText(next);
    const active = !isBlankText(next);
    useChatStore.getState().setLocalTyping(conversationId, active);
    cancelIdle();
    if (active) {
      idleTimer.current = setTimeout(
        () => useChatStore.getState().stopLocalTyping(conversationId),
        TYPING_IDLE_MS,
      );
    }
  };

  const send = () => {
    if (isBlankText(text)) return;
    const sending = text;
    setText('');
    cancelIdle();
    const store = useChatStore.getState();
    store.stopLocalTyping(conversationId);
    // A text that did not go comes back to the field, unless something new was typed meanwhile.
    void store.sendText(chat, sending).then((sent) => {
      if (!sent) setText((typed) => (isBlankText(typed) ? sending : typed));
    });
  };

  return { text, edit, send };
}

function ThreadTopLine({
  isLoadingOlder,
  hasMore,
  count,
}: {
  isLoadingOlder: boolean;
  hasMore: boolean;
  count: number;
}) {
  if (isLoadingOlder) return <p className="inbox-note">Loading earlier messages…</p>;
  if (hasMore) return null;
  if (count > 0) return <p className="inbox-note">Beginning of conversation</p>;
  return <p className="inbox-note">Say hi — start the chat.</p>;
}

export function ConversationView({ conversationId }: { conversationId: string }) {
  const chat = useChat(conversationId);
  const thread = useChatStore((s) => s.threadStates[conversationId]) ?? EMPTY_THREAD;
  const [shareOpen, setShareOpen] = useState(false);
  const [groupOpen, setGroupOpen] = useState(false);
  const scrollRef = useRef<HTMLDivElement>(null);
  const endRef = useRef<HTMLDivElement>(null);
  const { shouldLoadOlder } = useThreadScroll(conversationId, thread.messages, scrollRef, endRef);
  const composer = useComposer(conversationId, chat);

  // The thread loads when a conversation is shown; later changes of its row do not reload it.
  useEffect(() => {
    const store = useChatStore.getState();
    void store.loadThread(store.chatFor(conversationId));
  }, [conversationId]);

  const onScroll = () => {
    const canLoad = thread.hasMore && !thread.isLoadingOlder;
    if (shouldLoadOlder(canLoad)) void useChatStore.getState().loadOlderMessages(chat);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    if (event.key !== 'Enter' || event.shiftKey || event.nativeEvent.isComposing) return;
    event.preventDefault();
    composer.send();
  };

  const empty = thread.messages.length === 0;
  let body;
  if (empty && thread.isLoading)
    body = <LoadingShapes text="Loading messages…" layout="bubbles" className="inbox-chat__loading" />;
  else if (empty && thread.error)
    body = (
      <LoadFailure
        text={thread.error}
        textClassName="inbox-note inbox-note--error"
        onRetry={() => void useChatStore.getState().loadThread(chat)}
      />
    );
  else {
    body = (
      <div className="inbox-chat__scroll" ref={scrollRef} onScroll={onScroll} data-testid="thread">
        <ThreadTopLine
          isLoadingOlder={thread.isLoadingOlder}
          hasMore={thread.hasMore}
          count={thread.messages.length}
        />
        {thread.messages.map((message, index) => (
          <MessageRow
            key={message.clientId ?? message.id}
            message={message}
            previous={thread.messages[index - 1] ?? null}
            isGroup={chat.kind === 'group'}
          />
        ))}
        <div ref={endRef} className="inbox-chat__end" />
      </div>
    );
  }

  return (
    <div className="inbox-chat">
      <ConversationHeader chat={chat} onGroupOptions={() => setGroupOpen(true)} />
      {body}
      <form
        className="inbox-composer"
        onSubmit={(event) => {
          event.preventDefault();
          composer.send();
        }}
      >
        <button
          type="button"
          className="inbox-icon-button"
          aria-label="Add attachment"
          onClick={() => setShareOpen(true)}
        >
          +
        </button>
        <textarea
          className="inbox-composer__field"
          rows={1}
          placeholder="Message…"
          aria-label="Message"
          autoFocus
          value={composer.text}
          onChange={(event) => composer.edit(event.target.value)}
          onKeyDown={onKeyDown}
        />
        <button type="submit" className="inbox-primary" disabled={isBlankText(composer.text)}>
          Send
        </button>
      </form>
      {shareOpen && <ShareSheet chat={chat} onClose={() => setShareOpen(false)} />}
      {groupOpen && <GroupOptionsSheet chat={chat} onClose={() => setGroupOpen(false)} />}
    </div>
  );
}
