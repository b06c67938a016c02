// People in the follower, following and follow request lists.
import { asFields, identifier, listOf, optionalText, text } from '../../shared/records/readValues';
import { readPerson, type Person } from '../../shared/records/userRecords';
import { trimText } from '../../shared/text/visibleText';

export interface FollowRequest {
  followerId: string;
  status: string;
  createdAt: string | null;
  user: Person;
}

/** Shown name of a person: the trimmed display name, else the user name. */
export function personName(person: Person): string {
  return trimText(person.display_name) || person.username;
}

/** The upper-cased first letter of the user name, or "?". */
export function initialOf(username: string): string {
  const first = Array.from(trimText(username))[0];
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
