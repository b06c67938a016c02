import type { ConnectionsTab } from '../service/connectionRequests';

export const CONNECTIONS_TABS: readonly { tab: ConnectionsTab; label: string }[] = [
  { tab: 'followers', label: 'Followers' },
  { tab: 'following', label: 'Following' },
];

/** `following` selects the second tab; anything else, or nothing, the first. */
export function readConnectionsTab(value: string | null): ConnectionsTab {
  return value === 'following' ? 'following' : 'followers';
}

export function connectionsTabLabel(tab: ConnectionsTab): string {
  return tab === 'following' ? 'Following' : 'Followers';
}
