import type { Person } from '../../shared/records/userRecords';

/** How friend rows name a person: the trimmed display name, else the user name. */
export function friendName(user: Person): string {
  return user.display_name.trim() || user.username;
}
