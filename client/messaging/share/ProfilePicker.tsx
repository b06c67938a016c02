import { useEffect, useRef, useState } from 'react';
import { DROPPED } from '../../shared/requests/requestScope';
import { useRequestScope } from '../../shared/requests/useRequestScope';
import type { ChatRow } from '../records/chatRow';
import type { UserSummary } from '../records/messagingRecords';
import { lookUpUser } from '../store/chatRequests';
import { useChatStore } from '../store/useChatStore';
import { MIN_SEARCH_LENGTH, SEARCH_DELAY_MS } from './SearchPicker';
import { useDebouncedValue } from './useDebouncedValue';
import { trimText } from '../../shared/text/visibleText';

/** The name looked up for what was typed: trimmed, lower-cased, one leading @ dropped. */
export function profileQuery(typed: string): string {
  const name = trimText(typed).toLowerCase();
  return name.startsWith('@') ? name.slice(1) : name;
}

interface LookupAnswer {
  query: string;
  user: UserSummary | null;
}

function useProfileLookup(typed: string) {
  const name = profileQuery(useDebouncedValue(typed, SEARCH_DELAY_MS));
  const scope = useRequestScope();
  const [answer, setAnswer] = useState<LookupAnswer>({ query: '', user: null });
  const active = name.length >= MIN_SEARCH_LENGTH;
  useEffect(() => {
    if (!active) {
      scope.end('lookup');
      return;
    }
    void scope
      .latest('lookup', (signal) => lookUpUser(name, signal))
      .catch(() => null)
      .then((found) => {
        if (found !== DROPPED) setAnswer({ query: name, user: found });
      });
  }, [name, active, scope]);
  const answered = active && answer.query === name;
  return {
    user: answered ? answer.user : null,
    notFound: answered && answer.user === null,
    loading: active && !answered,
  };
}

export function ProfilePicker({ chat, onDone }: { chat: ChatRow; onDone: () => void }) {
  const [typed, setTyped] = useState('');
  const [sendingFlag, setSendingFlag] = useState(false);
  const sending = useRef(false);
  const { user, notFound, loading } = useProfileLookup(typed);

  const choose = async (found: UserSummary) => {
    if (sending.current) return;
    sending.current = true;
    setSendingFlag(true);
    await useChatStore.getState().sendProfileShare(chat, {
      userId: found.id,
      username: found.username,
      displayName: found.displayName,
      avatarUrl: found.avatarUrl,
    });
    sending.current = false;
    setSendingFlag(false);
    onDone();
  };

  let body;
  if (loading) body = <p className="inbox-note">Searching…</p>;
  else if (user) {
    body = (
      <button type="button" className="share-row" disabled={sendingFlag} onClick={() => void choose(user)}>
        {user.avatarUrl ? (
          <img className="share-row__art share-row__art--round" src={user.avatarUrl} alt="" />
        ) : (
          <span className="share-row__art share-row__art--glyph" aria-hidden="true">
            👤
          </span>
        )}
        <span className="share-row__text">
          <span className="share-row__title">{user.displayName || user.username}</span>
          <span className="share-row__subtitle">@{user.username}</span>
        </span>
        <span aria-hidden="true">➤</span>
      </button>
    );
  } else if (notFound) body = <p className="inbox-note">No user found for &quot;{typed}&quot;</p>;
  else body = <p className="inbox-note">Type a username to look them up</p>;

  return (
    <div className="share-picker">
      <input
        className="inbox-field"
        placeholder="Enter a username…"
        aria-label="Enter a username…"
        autoFocus
        value={typed}
        onChange={(event) => setTyped(event.target.value)}
      />
      {body}
    </div>
  );
}
