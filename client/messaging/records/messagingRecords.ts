// The service's messaging records, read once at the edge. A record whose required field is missing
// or empty reads as null; optional fields that are absent read as null.
import {
  asFields,
  listOf,
  readNumber,
  readObject,
  readRequired,
  readString,
  type Fields,
} from '../../shared/records/readValues';
import { readPerson, type Person } from '../../shared/records/userRecords';

export const MESSAGE_KINDS = [
  'text',
  'gif',
  'track_share',
  'album_share',
  'artist_share',
  'profile_share',
] as const;
export type KnownMessageKind = (typeof MESSAGE_KINDS)[number];

export interface MessageContent {
  text: string | null;
  trackId: string | null;
  albumId: string | null;
  artistId: string | null;
  userId: string | null;
  caption: string | null;
  gifUrl: string | null;
  width: number | null;
  height: number | null;
  provider: string | null;
}

export interface MessageEntity {
  id: string | null;
  name: string | null;
  source: string | null;
  username: string | null;
  sourceId: string | null;
  artworkUrl: string | null;
  imageUrl: string | null;
  avatarUrl: string | null;
  displayName: string | null;
  artistsName: string | null;
}

export interface MessagePreview {
  id: string;
  conversationId: string;
  senderId: string;
  /** One of {@link MESSAGE_KINDS}, or a kind this client does not know. */
  kind: string;
  createdAt: string;
  textPlain: string | null;
  content: MessageContent | null;
}

export interface MessageRecord extends MessagePreview {
  clientId: string | null;
  sender: Person | null;
  entity: MessageEntity | null;
}

export interface ReadState {
  userId: string;
  lastReadMessageId: string | null;
  lastReadAt: string | null;
}

export type ConversationType = 'dm' | 'group';

export interface ConversationRecord {
  id: string;
  createdAt: string;
  lastMessageAt: string | null;
  otherUser: Person | null;
  conversationType: ConversationType;
  title: string;
  members: Person[];
  lastReadMessageId: string | null;
  lastReadAt: string | null;
  lastMessage: MessagePreview | null;
}

/** A person of a messaging record: its id and user name are required text, else it is dropped. */
export function readMessagingPerson(value: unknown): Person | null {
  const person = readPerson(value);
  return person && typeof asFields(value)?.id === 'string' && person.username !== '' ? person : null;
}

export function readMessageContent(value: unknown): MessageContent | null {
  const record = asFields(value);
  if (!record) return null;
  return {
    text: readString(record, 'text'),
    trackId: readString(record, 'trackId', 'track_id'),
    albumId: readString(record, 'albumId', 'album_id'),
    artistId: readString(record, 'artistId', 'artist_id'),
    userId: readString(record, 'userId', 'user_id'),
    caption: readString(record, 'caption'),
    gifUrl: readString(record, 'gifUrl', 'gif_url'),
    width: readNumber(record, 'width'),
    height: readNumber(record, 'height'),
    provider: readString(record, 'provider'),
  };
}

export function readMessageEntity(value: unknown): MessageEntity | null {
  const record = asFields(value);
  if (!record) return null;
  // Only a single artist object names the artist; a list of artists does not.
  const artists = asFields(record.artists);
  return {
    id: readString(record, 'id'),
    name: readString(record, 'name'),
    source: readString(record, 'source'),
    username: readString(record, 'username'),
    sourceId: readString(record, 'sourceId', 'source_id'),
    artworkUrl: readString(record, 'artworkUrl', 'artwork_url'),
    imageUrl: readString(record, 'imageUrl', 'image_url'),
    avatarUrl: readString(record, 'avatarUrl', 'avatar_url'),
    displayName: readString(record, 'displayName', 'display_name'),
    artistsName: artists ? readString(artists, 'name') : null,
  };
}

function readPreviewFields(record: Fields): MessagePreview | null {
  const id = readRequired(record, 'id');
  const conversationId = readRequired(record, 'conversationId', 'conversation_id');
  const senderId = readRequired(record, 'senderId', 'sender_id');
  const kind = readRequired(record, 'kind');
  const createdAt = readRequired(record, 'createdAt', 'created_at');
  if (id === null || conversationId === null || senderId === null || kind === null || createdAt === null) {
    return null;
  }
  return {
    id,
    conversationId,
    senderId,
    kind,
    createdAt,
    textPlain: readString(record, 'textPlain', 'text_plain'),
    content: readMessageContent(record.content),
  };
}

export function readMessagePreview(value: unknown): MessagePreview | null {
  const record = asFields(value);
  return record ? readPreviewFields(record) : null;
}

export function readMessage(value: unknown): MessageRecord | null {
  const record = asFields(value);
  if (!record) return null;
  const preview = readPreviewFields(record);
  if (!preview) return null;
  return {
    ...preview,
    clientId: readString(record, 'clientId', 'client_id'),
    sender: readMessagingPerson(record.sender),
    entity: readMessageEntity(record.entity),
  };
}

/** The reduced form a conversation keeps as its last message. */
export function toPreview(message: MessagePreview): MessagePreview {
  const { id, conversationId, senderId, kind, createdAt, textPlain, content } = message;
  return { id, conversationId, senderId, kind, createdAt, textPlain, content };
}

export function readReadState(value: unknown): ReadState | null {
  const record = asFields(value);
  if (!record) return null;
  const userId = readRequired(record, 'userId', 'user_id');
  if (userId === null) return null;
  return {
    userId,
    lastReadMessageId: readString(record, 'lastReadMessageId', 'last_read_message_id'),
    lastReadAt: readString(record, 'lastReadAt', 'last_read_at'),
  };
}

export function readConversation(value: unknown): ConversationRecord | null {
  const record = asFields(value);
  if (!record) return null;
  const id = readRequired(record, 'id');
  const createdAt = readRequired(record, 'createdAt', 'created_at');
  if (id === null || createdAt === null) return null;
  const lastMessage = readObject(record, 'lastMessage', 'last_message');
  return {
    id,
    createdAt,
    lastMessageAt: readString(record, 'lastMessageAt', 'last_message_at'),
    otherUser: readMessagingPerson(readObject(record, 'otherUser', 'other_user')),
    conversationType:
      readString(record, 'conversationType', 'conversation_type') === 'group' ? 'group' : 'dm',
    title: readString(record, 'title') ?? '',
    members: listOf(record.members, readMessagingPerson),
    lastReadMessageId: readString(record, 'lastReadMessageId', 'last_read_message_id'),
    lastReadAt: readString(record, 'lastReadAt', 'last_read_at'),
    lastMessage: lastMessage ? readMessagePreview(lastMessage) : null,
  };
}
