import { InboxScreen } from '../messaging/screens/InboxScreen';

/** The inbox as the app composes it; the follow requests panel joins its right pane here. */
export function InboxRoute() {
  return <InboxScreen />;
}
