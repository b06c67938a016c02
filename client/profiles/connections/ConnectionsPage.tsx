import { useCallback } from 'react';
import { ChevronLeft } from 'lucide-react';
import { useNavigate, useParams, useSearchParams } from 'react-router';
import { usePageMetadata } from '../../shared/metadata/usePageMetadata';
import { useLatestLoad } from '../../shared/requests/useLatestLoad';
import { fetchConnections } from '../service/connectionRequests';
import { connectionsTabLabel, CONNECTIONS_TABS, readConnectionsTab } from './connectionsTab';
import { PersonRow } from './PersonRow';
import './ConnectionsPage.css';
import { LoadFailure } from '../../ui/LoadFailure';

export const LOAD_LIST_FAILED = 'Couldnt load list';

/** `/me/connections` and `/u/:username/connections`: who follows a profile and whom it follows. */
export function ConnectionsPage() {
  const { username = null } = useParams();
  const [search, setSearch] = useSearchParams();
  const navigate = useNavigate();
  const tab = readConnectionsTab(search.get('tab'));
  const label = connectionsTabLabel(tab);
  usePageMetadata({ title: `${label} · Velko Music` });

  // One key per tab and user, so that an answer for one no longer shown is dropped.
  const key = JSON.stringify([tab, username]);
  const load = useCallback(
    (_key: string, signal: AbortSignal) => fetchConnections(tab, username, signal),
    [tab, username],
  );
  const list = useLatestLoad(key, load, LOAD_LIST_FAILED);
  const people = list.error ? [] : (list.value ?? []);

  return (
    <div className="connections-page">
      <header className="connections-header">
        <button type="button" className="connections-back" onClick={() => void navigate(-1)}>
          <ChevronLeft size={18} aria-hidden="true" />
          Back
        </button>
        <h1>{label}</h1>
        <p className="connections-owner">{username === null ? 'You' : `@${username}`}</p>
      </header>
      <div className="connections-tabs" role="tablist">
        {CONNECTIONS_TABS.map((entry) => (
          <button
            key={entry.tab}
            type="button"
            role="tab"
            aria-selected={entry.tab === tab}
            onClick={() => setSearch({ tab: entry.tab })}
          >
            {entry.label}
          </button>
        ))}
      </div>
      {list.loading ? (
        <p className="connections-status">Loading…</p>
      ) : list.error ? (
        <LoadFailure text={list.error} textClassName="connections-error" onRetry={() => void list.reload()} />
      ) : people.length === 0 ? (
        <p className="connections-status">Nobody here yet.</p>
      ) : (
        <ul className="person-list">
          {people.map((person) => (
            <PersonRow key={person.id} person={person} />
          ))}
        </ul>
      )}
    </div>
  );
}
