import type { UserSummary } from '../records/messagingRecords';
import { trimText } from '../../shared/text/visibleText';

/** How friend rows name a person: the trimmed display name, else the user name. */
export function friendName(user: UserSummary): string {
  return trimText(user.displayName ?? '') || user.username;
}
