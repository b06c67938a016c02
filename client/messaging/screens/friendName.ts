import type { UserSummary } from '../records/messagingRecords';

/** How friend rows name a person: the trimmed display name, else the user name. */
export function friendName(user: UserSummary): string {
  return user.displayName?.trim() || user.username;
}
