// The messaging calls to the service. Replies are read here, once, into the messaging records.
import { endpoints } from '../../api/endpoints';
import { apiRequest } from '../../api/request';
import { UserFacingError } from '../../shared/failure/failureMessage';
import { asFields, listOf, readString, type Fields } from '../../shared/records/readValues';
import type { Person } from '../../shared/records/userRecords';
import {
  readConversation,
  readMessage,
  readReadState,
  readMessagingPerson,
  type ConversationRecord,
  type MessageRecord,
  type ReadState,
} from '../records/messagingRecords';
import { trimText } from '../../shared/text/visibleText';

export const THREAD_PAGE_SIZE = 40;

export interface ConversationPage {
  conversationId: string;
  /** Newest first, as the service sends them. */
  messages: MessageRecord[];
  readStates: ReadState[];
  nextCursor: string | null;
  hasMore: boolean;
}

function fieldsOf(result: unknown): Fields {
  return asFields(result) ?? {};
}

export async function fetchInbox(signal?: AbortSignal): Promise<ConversationRecord[]> {
  const result = fieldsOf(await apiRequest(endpoints.inbox, { signal }));
  return listOf(result.inbox, readConversation);
}

export async function fetchConversationPage(
  conversationId: string,
  cursor?: string | null,
  signal?: AbortSignal,
): Promise<ConversationPage> {
  const query: Record<string, string | number> = { limit: THREAD_PAGE_SIZE };
  if (cursor) query.cursor = cursor;
  const result = fieldsOf(await apiRequest(endpoints.conversation(conversationId), { query, signal }));
  const hasMore = result.hasMore ?? result.has_more;
  return {
    conversationId: readString(result, 'conversationId', 'conversation_id') ?? conversationId,
    messages: listOf(result.messages, readMessage),
    readStates: listOf(result.readStates, readReadState),
    nextCursor: readString(result, 'nextCursor', 'next_cursor') || null,
    hasMore: hasMore === true,
  };
}

export type ShareKind = 'track_share' | 'album_share' | 'artist_share' | 'profile_share';

const SHARE_ID_FIELD: Record<ShareKind, string> = {
  track_share: 'trackId',
  album_share: 'albumId',
  artist_share: 'artistId',
  profile_share: 'userId',
};

async function createMessage(body: Record<string, unknown>): Promise<MessageRecord> {
  const result = fieldsOf(await apiRequest(endpoints.messagesCreate, { method: 'POST', body }));
  const message = readMessage(result.message);
  if (!message) throw new UserFacingError('Bad message payload');
  return message;
}

export function sendTextMessage(
  conversationId: string,
  clientId: string,
  text: string,
): Promise<MessageRecord> {
  return createMessage({ conversationId, clientId, kind: 'text', text });
}

export function sendShareMessage(
  conversationId: string,
  clientId: string,
  kind: ShareKind,
  itemId: string,
  caption?: string,
): Promise<MessageRecord> {
  const body: Record<string, unknown> = { conversationId, clientId, kind, [SHARE_ID_FIELD[kind]]: itemId };
  if (caption) body.caption = caption;
  return createMessage(body);
}

export async function markRead(
  conversationId: string,
  messageId: string,
  signal?: AbortSignal,
): Promise<void> {
  await apiRequest(endpoints.messagesRead, { method: 'POST', body: { conversationId, messageId }, signal });
}

function conversationIdOf(result: unknown): string {
  const id = readString(fieldsOf(result), 'conversationId', 'conversation_id');
  if (!id) throw new UserFacingError('Missing conversation id');
  return id;
}

export async function ensureDirectConversation(otherUserId: string): Promise<string> {
  return conversationIdOf(
    await apiRequest(endpoints.messagesDmEnsure, { method: 'POST', body: { otherUserId } }),
  );
}

export async function createGroup(memberIds: string[], name: string): Promise<string> {
  const body: Record<string, unknown> = { memberIds };
  const trimmed = trimText(name);
  if (trimmed) body.name = trimmed;
  return conversationIdOf(await apiRequest(endpoints.groupCreate, { method: 'POST', body }));
}

export async function addGroupMember(conversationId: string, userId: string): Promise<void> {
  await apiRequest(endpoints.groupAddMember(conversationId), { method: 'POST', body: { userId } });
}

export async function leaveGroup(conversationId: string): Promise<void> {
  await apiRequest(endpoints.groupLeave(conversationId), { method: 'POST' });
}

export async function fetchFriends(signal?: AbortSignal): Promise<Person[]> {
  return listOf(fieldsOf(await apiRequest(endpoints.myFriends, { signal })).friends, readMessagingPerson);
}

export async function lookUpUser(username: string, signal?: AbortSignal): Promise<Person> {
  const user = readMessagingPerson(
    fieldsOf(await apiRequest(endpoints.userProfile(username), { signal })).user,
  );
  if (!user) throw new UserFacingError('User not found');
  return user;
}

export type AppleItemKind = 'song' | 'album' | 'artist';

const RESOLVE: Record<AppleItemKind, { field: string; failure: string; path: (id: string) => string }> = {
  song: { field: 'track', failure: 'Couldnt resolve song', path: (id) => endpoints.appleTrack(id) },
  album: { field: 'album', failure: 'Couldnt resolve album', path: (id) => endpoints.appleAlbum(id) },
  artist: { field: 'artist', failure: 'Couldnt resolve artist', path: (id) => endpoints.appleArtist(id) },
};

/** The service's own id of an Apple Music item. */
export async function resolveAppleItem(kind: AppleItemKind, appleId: string): Promise<string> {
  const rule = RESOLVE[kind];
  const item = asFields(fieldsOf(await apiRequest(rule.path(appleId)))[rule.field]);
  const id = item?.id;
  if (typeof id === 'string' && id !== '') return id;
  if (typeof id === 'number' && Number.isFinite(id)) return String(id);
  throw new UserFacingError(rule.failure);
}
