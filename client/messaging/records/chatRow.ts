// The chat row: what lists and headers show for a conversation, for the signed-in listener.
import type { Person } from '../../shared/records/userRecords';
import type { ConversationRecord, MessagePreview } from './messagingRecords';
import { parseTime, relativeTime } from './messageTimes';
import { trimText } from '../../shared/text/visibleText';

export interface ChatRow {
  id: string;
  kind: 'dm' | 'group';
  name: string;
  subtitle: string;
  avatarUrl: string | null;
  memberAvatarUrls: string[];
  lastMessage: string;
  time: string;
  unreadCount: number;
  otherUserId: string | null;
  otherUsername: string | null;
  memberNames: string[];
  members: Person[];
}

const KIND_PREVIEWS: Record<string, string> = {
  text: 'Message',
  track_share: 'Sent a track',
  gif: 'Sent a GIF',
  album_share: 'Sent an album',
  artist_share: 'Sent an artist',
  profile_share: 'Sent a profile',
};

export function previewText(message: MessagePreview | null): string {
  if (!message) return 'No messages yet';
  const plain = trimText(message.textPlain ?? '');
  if (plain) return plain;
  const contentText = trimText(message.content?.text ?? '');
  if (contentText) return contentText;
  return KIND_PREVIEWS[message.kind] ?? 'Message';
}

export function isUnread(conversation: ConversationRecord, selfUserId: string | null): boolean {
  const last = conversation.lastMessage;
  if (!selfUserId || !last || last.senderId === selfUserId) return false;
  const other = conversation.otherUser;
  if (conversation.conversationType === 'dm' && other && last.senderId !== other.id) return false;
  const readAt = parseTime(conversation.lastReadAt);
  const sentAt = parseTime(last.createdAt);
  return readAt === null || sentAt === null || readAt < sentAt;
}

/** The time of the newest activity: `lastMessageAt` when it parses, else the last message's time. */
export function activityTime(conversation: ConversationRecord): string | null {
  if (parseTime(conversation.lastMessageAt) !== null) return conversation.lastMessageAt;
  return conversation.lastMessage?.createdAt ?? null;
}

function memberCount(count: number): string {
  return count === 1 ? '1 member' : `${count} members`;
}

export function buildChatRow(
  conversation: ConversationRecord,
  selfUserId: string | null,
  nowMs: number = Date.now(),
): ChatRow {
  const isGroup = conversation.conversationType === 'group';
  const other = conversation.otherUser;
  const members = conversation.members;
  return {
    id: conversation.id,
    kind: conversation.conversationType,
    name: isGroup ? conversation.title || 'Group' : other?.display_name || other?.username || 'Chat',
    subtitle: isGroup ? memberCount(members.length) : other ? `@${other.username}` : '',
    avatarUrl: isGroup ? null : (other?.avatar_url ?? null),
    memberAvatarUrls: members.map((m) => m.avatar_url).filter((url): url is string => !!url),
    lastMessage: previewText(conversation.lastMessage),
    time: relativeTime(activityTime(conversation), nowMs),
    unreadCount: isUnread(conversation, selfUserId) ? 1 : 0,
    otherUserId: other?.id ?? null,
    otherUsername: other?.username ?? null,
    memberNames: members.map((m) => m.display_name || m.username),
    members,
  };
}

/** The row shown for a conversation the inbox does not (yet) hold. */
export function placeholderChat(conversationId: string): ChatRow {
  return {
    id: conversationId,
    kind: 'dm',
    name: 'Chat',
    subtitle: '',
    avatarUrl: null,
    memberAvatarUrls: [],
    lastMessage: '',
    time: '',
    unreadCount: 0,
    otherUserId: null,
    otherUsername: null,
    memberNames: [],
    members: [],
  };
}
