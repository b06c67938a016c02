import { useNavigate } from 'react-router';
import { useWindowWidth } from '../../ui/useWindowWidth';
import { inboxPaths } from './inboxPaths';

/** At this window width and below only one pane of the inbox shows. */
export const NARROW_INBOX_WIDTH = 820;

/** The way back from a right pane to the list, shown only while one pane shows at a time. */
export function BackToMessages() {
  const narrow = useWindowWidth() <= NARROW_INBOX_WIDTH;
  const navigate = useNavigate();
  if (!narrow) return null;
  return (
    <button type="button" className="inbox-back" onClick={() => navigate(inboxPaths.inbox)}>
      <span aria-hidden="true">‹</span> Back to messages
    </button>
  );
}
