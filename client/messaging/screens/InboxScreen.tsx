import { useEffect, type ReactNode } from 'react';
import { useNavigate, useParams, useLocation } from 'react-router';
import { usePageMetadata } from '../../shared/metadata/usePageMetadata';
import { useWindowWidth } from '../../ui/useWindowWidth';
import { useChatStore } from '../store/useChatStore';
import { BackToMessages, NARROW_INBOX_WIDTH } from './BackToMessages';
import { ConversationList } from './ConversationList';
import { ConversationView } from './ConversationView';
import { inboxPaths } from './inboxPaths';
import { NewConversationPanel } from './NewConversationPanel';
import './InboxScreen.css';

type Pane =
  { kind: 'empty' } | { kind: 'compose' } | { kind: 'requests' } | { kind: 'conversation'; id: string };

function paneFor(pathname: string, conversationId: string | undefined): Pane {
  if (pathname === inboxPaths.compose) return { kind: 'compose' };
  if (pathname === inboxPaths.requests) return { kind: 'requests' };
  if (conversationId) return { kind: 'conversation', id: conversationId };
  return { kind: 'empty' };
}

function usePaneTitle(pane: Pane): void {
  const held = useChatStore((s) =>
    pane.kind === 'conversation' ? s.chats.find((c) => c.id === pane.id) : undefined,
  );
  const name =
    pane.kind === 'compose' ? 'New Message' : pane.kind === 'requests' ? 'Follow requests' : held?.name;
  usePageMetadata({ title: name ? `${name} · Messages · Velko Music` : 'Messages · Velko Music' });
}

function EmptyPane() {
  const navigate = useNavigate();
  return (
    <div className="inbox-empty">
      <h2>Your messages</h2>
      <p>Send a message to start a chat.</p>
      <button type="button" className="inbox-primary" onClick={() => navigate(inboxPaths.compose)}>
        Send message
      </button>
    </div>
  );
}

/** Stands in the requests pane when the app composition hands no panel in. */
function RequestsPlaceholder() {
  return (
    <div className="inbox-empty">
      <h2>Follow requests</h2>
      <p>Requests to follow you show up here.</p>
    </div>
  );
}

export interface InboxScreenProps {
  /** The follow requests panel shown at the requests path; the app composition hands it in. */
  requestsPanel?: ReactNode;
}

export function InboxScreen({ requestsPanel }: InboxScreenProps) {
  const { pathname } = useLocation();
  const { conversationId } = useParams();
  const pane = paneFor(pathname, conversationId);
  const narrow = useWindowWidth() <= NARROW_INBOX_WIDTH;
  usePaneTitle(pane);

  useEffect(() => {
    void useChatStore.getState().refreshInboxOnOpen();
  }, []);

  const showList = !narrow || pane.kind === 'empty';
  const showRight = !narrow || pane.kind !== 'empty';
  return (
    <div className={`inbox${narrow ? ' inbox--narrow' : ''}`}>
      {showList && (
        <ConversationList
          openId={pane.kind === 'conversation' ? pane.id : null}
          requestsOpen={pane.kind === 'requests'}
        />
      )}
      {showRight && (
        <section className="inbox-pane">
          {pane.kind === 'empty' && <EmptyPane />}
          {pane.kind === 'compose' && <NewConversationPanel />}
          {pane.kind === 'requests' && (
            <div className="inbox-requests">
              <BackToMessages />
              {requestsPanel ?? <RequestsPlaceholder />}
            </div>
          )}
          {pane.kind === 'conversation' && <ConversationView key={pane.id} conversationId={pane.id} />}
        </section>
      )}
    </div>
  );
}
