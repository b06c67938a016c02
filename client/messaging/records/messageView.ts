// One message as a thread shows it, with its attachment and read receipt.
import type { ChatRow } from './chatRow';
import type { MessageEntity, MessageRecord, ReadState } from './messagingRecords';
import { clockTime } from './messageTimes';
import { trimText } from '../../shared/text/visibleText';

export type AttachmentKind = 'song' | 'album' | 'artist' | 'profile' | 'gif';

export interface AttachmentView {
  id: string;
  kind: AttachmentKind;
  title: string;
  subtitle: string | null;
  imageUrl: string | null;
  gifUrl: string | null;
  gifWidth: number | null;
  gifHeight: number | null;
  username: string | null;
  entityId: string | null;
  source: string | null;
  sourceId: string | null;
}

export interface MessageView {
  id: string;
  kind: string;
  senderId: string;
  createdAt: string;
  clientId: string | null;
  isMine: boolean;
  senderName: string;
  senderAvatarUrl: string | null;
  text: string | null;
  caption: string | null;
  timestamp: string;
  isSending: boolean;
  readReceiptLabel: string | null;
  attachment: AttachmentView | null;
}

export function emptyAttachment(id: string, kind: AttachmentKind, title: string): AttachmentView {
  return {
    id,
    kind,
    title,
    subtitle: null,
    imageUrl: null,
    gifUrl: null,
    gifWidth: null,
    gifHeight: null,
    username: null,
    entityId: null,
    source: null,
    sourceId: null,
  };
}

function catalogueAttachment(
  id: string,
  kind: 'song' | 'album' | 'artist',
  fallbackTitle: string,
  entity: MessageEntity | null,
): AttachmentView {
  return {
    ...emptyAttachment(id, kind, entity?.name || fallbackTitle),
    subtitle: kind === 'artist' ? null : (entity?.artistsName ?? null),
    imageUrl: (kind === 'artist' ? entity?.imageUrl : entity?.artworkUrl) ?? null,
    entityId: entity?.id ?? null,
    source: entity?.source ?? null,
    sourceId: entity?.sourceId ?? null,
  };
}

export function attachmentView(message: MessageRecord): AttachmentView | null {
  const entity = message.entity;
  switch (message.kind) {
    case 'track_share':
      return catalogueAttachment(message.id, 'song', 'Track', entity);
    case 'album_share':
      return catalogueAttachment(message.id, 'album', 'Album', entity);
    case 'artist_share':
      return catalogueAttachment(message.id, 'artist', 'Artist', entity);
    case 'profile_share': {
      const username = entity?.username || null;
      return {
        ...emptyAttachment(message.id, 'profile', entity?.displayName || username || 'Profile'),
        subtitle: username ? `@${username}` : null,
        imageUrl: entity?.avatarUrl ?? null,
        username,
        entityId: entity?.id ?? null,
      };
    }
    case 'gif':
      return {
        ...emptyAttachment(message.id, 'gif', 'GIF'),
        gifUrl: message.content?.gifUrl ?? null,
        gifWidth: message.content?.width ?? null,
        gifHeight: message.content?.height ?? null,
      };
    default:
      return null;
  }
}

function firstTrimmed(...candidates: (string | null | undefined)[]): string | null {
  for (const candidate of candidates) {
    const trimmed = trimText(candidate ?? '');
    if (trimmed) return trimmed;
  }
  return null;
}

/** The other user's read state in a direct chat, the one that places the receipt. */
function receiptState(chat: ChatRow, readStates: readonly ReadState[]): ReadState | null {
  if (chat.kind !== 'dm' || !chat.otherUserId) return null;
  return readStates.find((state) => state.userId === chat.otherUserId) ?? null;
}

export function readReceiptLabel(
  message: Pick<MessageView, 'id' | 'isMine'>,
  chat: ChatRow,
  readStates: readonly ReadState[],
): string | null {
  if (!message.isMine) return null;
  const state = receiptState(chat, readStates);
  if (!state || state.lastReadMessageId !== message.id) return null;
  const at = clockTime(state.lastReadAt);
  return at ? `Read at ${at}` : 'Seen';
}

/** The same messages with their receipt labels worked out again (after read states or messages change). */
export function withReadReceipts(
  messages: readonly MessageView[],
  chat: ChatRow,
  readStates: readonly ReadState[],
): MessageView[] {
  return messages.map((message) => {
    const label = readReceiptLabel(message, chat, readStates);
    return label === message.readReceiptLabel ? message : { ...message, readReceiptLabel: label };
  });
}

export function buildMessageView(
  message: MessageRecord,
  chat: ChatRow,
  readStates: readonly ReadState[],
  selfUserId: string | null,
): MessageView {
  const isMine = selfUserId !== null && message.senderId === selfUserId;
  const sender = message.sender;
  const isText = message.kind === 'text';
  const view: MessageView = {
    id: message.id,
    kind: message.kind,
    senderId: message.senderId,
    createdAt: message.createdAt,
    clientId: message.clientId,
    isMine,
    senderName: sender?.display_name || sender?.username || (isMine ? 'You' : chat.name),
    senderAvatarUrl: sender?.avatar_url ?? null,
    text: isText ? firstTrimmed(message.textPlain, message.content?.text) : null,
    caption: isText ? null : firstTrimmed(message.content?.caption, message.textPlain),
    timestamp: clockTime(message.createdAt),
    isSending: false,
    readReceiptLabel: null,
    attachment: attachmentView(message),
  };
  return { ...view, readReceiptLabel: readReceiptLabel(view, chat, readStates) };
}
