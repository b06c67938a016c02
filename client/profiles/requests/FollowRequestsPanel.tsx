import { Check, X } from 'lucide-react';
import { PersonRow } from '../connections/PersonRow';
import { useFollowRequests } from './useFollowRequests';
import './FollowRequestsPanel.css';
import { LoadFailure } from '../../ui/LoadFailure';

/** The follow requests of a private account, each accepted or rejected on its own. */
export function FollowRequestsPanel() {
  const { requests, loading, loadError, reload, error, busy, answer } = useFollowRequests();
  return (
    <section className="follow-requests" aria-labelledby="follow-requests-title">
      <header>
        <h2 id="follow-requests-title">Follow requests</h2>
        <p>People who want to follow your private account.</p>
      </header>
      {loading ? <p className="follow-requests-status">Loading…</p> : null}
      {loadError ? (
        <LoadFailure text={loadError} textClassName="follow-requests-error" onRetry={reload} />
      ) : null}
      {error ? (
        <p className="follow-requests-error" role="alert">
          {error}
        </p>
      ) : null}
      {!loading && !loadError && !error && requests.length === 0 ? (
        <p className="follow-requests-status">No pending requests.</p>
      ) : null}
      {requests.length > 0 ? (
        <ul className="person-list">
          {requests.map((request) => {
            const rowBusy = busy.has(request.followerId);
            return (
              <PersonRow key={request.followerId} person={request.user}>
                <button
                  type="button"
                  className="follow-request-accept"
                  aria-label="Accept"
                  disabled={rowBusy}
                  onClick={() => void answer(request.followerId, 'accept')}
                >
                  <Check size={16} aria-hidden="true" />
                  Accept
                </button>
                <button
                  type="button"
                  className="follow-request-reject"
                  aria-label="Reject"
                  disabled={rowBusy}
                  onClick={() => void answer(request.followerId, 'reject')}
                >
                  <X size={16} aria-hidden="true" />
                  Reject
                </button>
              </PersonRow>
            );
          })}
        </ul>
      ) : null}
    </section>
  );
}
