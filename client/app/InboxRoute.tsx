import { InboxScreen } from '../messaging/screens/InboxScreen';
import { FollowRequestsPanel } from '../profiles/requests/FollowRequestsPanel';

/** The inbox as the app composes it; the follow requests panel is its right pane at /inbox/requests. */
export function InboxRoute() {
  return <InboxScreen requestsPanel={<FollowRequestsPanel />} />;
}
