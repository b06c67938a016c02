// People in the follower, following and follow request lists.
import { asFields, identifier, listOf, optionalText, text } from '../../shared/records/readValues';

export interface Person {
  id: string;
  username: string;
  display_name: string;
  avatar_url: string | null;
}

export interface FollowRequest {
  followerId: string;
  status: string;
  createdAt: string | null;
  user: Person;
}

export function readPerson(value: unknown): Person | null {
  const fields = asFields(value);
  const id = identifier(fields?.id);
  if (!fields || id === null) return null;
  return {
    id,
    username: text(fields.username),
    display_name: text(fields.display_name),
    avatar_url: optionalText(fields.avatar_url),
  };
}

/** Shown name of a person: the trimmed display name, else the user name. */
export function personName(person: Person): string {
  return person.display_name.trim() || person.username;
}

/** The upper-cased first letter of the user name, or "?". */
export function initialOf(username: string): string {
  const first = Array.from(username.trim())[0];
  return first ? first.toUpperCase() : '?';
}

/** A request keyed by its follower id, taken from the request or else from its user. */
export function readFollowRequest(value: unknown): FollowRequest | null {
  const fields = asFields(value);
  const user = readPerson(fields?.user);
  if (!fields || !user) return null;
  const followerId = identifier(fields.followerId) ?? identifier(fields.follower_id) ?? user.id;
  return {
    followerId,
    status: text(fields.status),
    createdAt: optionalText(fields.createdAt) ?? optionalText(fields.created_at),
    user,
  };
}

export function readPeople(value: unknown): Person[] {
  return listOf(value, readPerson);
}

export function readFollowRequests(result: unknown): FollowRequest[] {
  const fields = asFields(result);
  return listOf(fields?.followRequests ?? fields?.follow_requests, readFollowRequest);
}
