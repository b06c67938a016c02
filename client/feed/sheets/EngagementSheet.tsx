import { useEffect, useState } from 'react';
import { Link } from 'react-router';
import { paths } from '../../api/display';
import { failureMessage } from '../../shared/failure/failureMessage';
import { DROPPED } from '../../shared/requests/requestScope';
import { useRequestScope } from '../../shared/requests/useRequestScope';
import { BottomSheet } from '../../ui/BottomSheet';
import type { Person } from '../../shared/records/userRecords';
import { fetchEngagement, type EngagementKind } from '../postRequests';
import { safeUrl } from '../records/postRules';
import './PostSheets.css';
import { LoadFailure } from '../../ui/LoadFailure';

export const LOAD_LIST_FAILED = 'Couldnt load list';

export interface EngagementSheetProps {
  postId: string;
  kind: EngagementKind;
  onClose(): void;
}

type ListState =
  { status: 'loading' } | { status: 'failed'; message: string } | { status: 'ready'; users: Person[] };

function UserRow({ user, onFollow }: { user: Person; onFollow(): void }) {
  const avatar = safeUrl(user.avatar_url);
  return (
    <Link className="post-sheet__user" to={paths.profile(user.username)} onClick={onFollow}>
      <span className="post-sheet__avatar" aria-hidden="true">
        {avatar ? <img src={avatar} alt="" /> : (user.username[0]?.toUpperCase() ?? '?')}
      </span>
      <span className="post-sheet__names">
        <span>{user.display_name || user.username}</span>
        <span className="post-sheet__handle">@{user.username}</span>
      </span>
    </Link>
  );
}

/** Who liked or reposted a post: the first page only. The opener keys it by post and kind. */
export function EngagementSheet({ postId, kind, onClose }: EngagementSheetProps) {
  const scope = useRequestScope();
  const [state, setState] = useState<ListState>({ status: 'loading' });
  // Counts "Try again" after the list failed to load.
  const [attempt, setAttempt] = useState(0);

  useEffect(() => {
    scope
      .latest('list', (signal) => fetchEngagement(postId, kind, undefined, signal))
      .then((page) => {
        if (page !== DROPPED) setState({ status: 'ready', users: page.users });
      })
      .catch((failure: unknown) =>
        setState({ status: 'failed', message: failureMessage(failure, LOAD_LIST_FAILED) }),
      );
  }, [scope, postId, kind, attempt]);

  return (
    <BottomSheet title={kind === 'likes' ? 'Likes' : 'Reposts'} onClose={onClose}>
      {state.status === 'loading' && <p className="post-sheet__status">Loading…</p>}
      {state.status === 'failed' && (
        <LoadFailure
          text={state.message}
          textClassName="post-sheet__status"
          onRetry={() => {
            setState({ status: 'loading' });
            setAttempt((n) => n + 1);
          }}
        />
      )}
      {state.status === 'ready' && state.users.length === 0 && (
        <p className="post-sheet__status">Nobody here yet.</p>
      )}
      {state.status === 'ready' && state.users.length > 0 && (
        <div className="post-sheet__rows">
          {state.users.map((user) => (
            <UserRow key={user.id} user={user} onFollow={onClose} />
          ))}
        </div>
      )}
    </BottomSheet>
  );
}
