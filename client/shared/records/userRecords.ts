// The two ways the service's records name a user, read once for every feature.
import { asFields, identifier, optionalText, readIdentified, readString, text } from './readValues';

/** A user as rails, search results and threads show them: every field may be missing. */
export interface UserSummary {
  id: string | null;
  username: string | null;
  display_name: string | null;
  avatar_url: string | null;
}

/** A user a row can link to and act on: the id is known; a missing name reads as empty. */
export interface Person {
  id: string;
  username: string;
  display_name: string;
  avatar_url: string | null;
}

export function readUserSummary(value: unknown): UserSummary | null {
  const user = asFields(value);
  if (!user) return null;
  return {
    id: identifier(user.id),
    username: optionalText(user.username),
    display_name: optionalText(user.display_name),
    avatar_url: optionalText(user.avatar_url),
  };
}

/**
 * A person, or null when the value is no record or has no id. The names may come in snake or camel
 * case (messaging records use both).
 */
export function readPerson(value: unknown): Person | null {
  return readIdentified(value, (fields, id) => ({
    id,
    username: text(fields.username),
    display_name: readString(fields, 'displayName', 'display_name') ?? '',
    avatar_url: optionalText(readString(fields, 'avatarUrl', 'avatar_url')),
  }));
}
