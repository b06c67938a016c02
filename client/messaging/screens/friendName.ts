import type { Person } from '../../shared/records/userRecords';
import { trimText } from '../../shared/text/visibleText';

/** How friend rows name a person: the trimmed display name, else the user name. */
export function friendName(user: Person): string {
  return trimText(user.display_name) || user.username;
}
