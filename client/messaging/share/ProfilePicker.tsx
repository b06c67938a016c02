import { useState } from 'react';
import type { Person } from '../../shared/records/userRecords';
import { useTypedSearch } from '../../shared/requests/useTypedSearch';
import type { ChatRow } from '../records/chatRow';
import { lookUpUser } from '../store/chatRequests';
import { useChatStore } from '../store/useChatStore';
import { MIN_SEARCH_LENGTH, SEARCH_DELAY_MS } from './SearchPicker';
import { useShareSend } from './useShareSend';
import { trimText } from '../../shared/text/visibleText';
import { ArtworkPlaceholder } from '../../ui/ArtworkPlaceholder';

/** The name looked up for what was typed: trimmed, lower-cased, one leading @ dropped. */
export function profileQuery(typed: string): string {
  const name = trimText(typed).toLowerCase();
  return name.startsWith('@') ? name.slice(1) : name;
}

export function ProfilePicker({ chat, onDone }: { chat: ChatRow; onDone: () => void }) {
  const [typed, setTyped] = useState('');
  const { sendingId, send } = useShareSend(onDone);
  const lookup = useTypedSearch<Person | null>(typed, {
    delayMs: SEARCH_DELAY_MS,
    minLength: MIN_SEARCH_LENGTH,
    queryOf: profileQuery,
    search: (name, signal) => lookUpUser(name, signal),
    failed: null,
  });
  const user = lookup.answer;
  const notFound = lookup.answered && lookup.answer === null;
  const loading = lookup.loading;

  const choose = (found: Person) =>
    send(found.id, () =>
      useChatStore.getState().sendProfileShare(chat, {
        userId: found.id,
        username: found.username,
        displayName: found.display_name || null,
        avatarUrl: found.avatar_url,
      }),
    );

  let body;
  if (loading) body = <p className="inbox-note">Searching…</p>;
  else if (user) {
    body = (
      <button
        type="button"
        className="share-row"
        disabled={sendingId !== null}
        onClick={() => void choose(user)}
      >
        {user.avatar_url ? (
          <img className="share-row__art share-row__art--round" src={user.avatar_url} alt="" />
        ) : (
          <ArtworkPlaceholder kind="person" className="share-row__art share-row__art--round" />
        )}
        <span className="share-row__text">
          <span className="share-row__title">{user.display_name || user.username}</span>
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
