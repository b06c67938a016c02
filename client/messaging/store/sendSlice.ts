// The sends slice: the listener's texts and shares, shown at once under a client id and replaced by
// the service's copy. A send that answers after sign-out changes nothing in the emptied store.
import { isApiError } from '../../api/ApiError';
import type { MessagePreview, MessageRecord } from '../records/messagingRecords';
import { emptyAttachment, type AttachmentView, type MessageView } from '../records/messageView';
import { resolveAppleItem, sendShareMessage, sendTextMessage, type ShareKind } from './chatRequests';
import type { CatalogueShare, ChatKit, SendActions } from './chatTypes';
import { makeClientId } from './clientId';
import type { InboxSlice } from './inboxSlice';
import type { ThreadSlice } from './threadSlice';
import { trimText } from '../../shared/text/visibleText';

const NO_CONTENT = {
  text: null,
  trackId: null,
  albumId: null,
  artistId: null,
  userId: null,
  caption: null,
  gifUrl: null,
  width: null,
  height: null,
  provider: null,
};

function catalogueAttachment(kind: 'song' | 'album' | 'artist', item: CatalogueShare): AttachmentView {
  return {
    ...emptyAttachment('', kind, item.title),
    subtitle: kind === 'artist' ? null : item.artistName,
    imageUrl: item.artworkUrl,
    source: 'apple_music',
    sourceId: item.appleId,
  };
}

export function createSendSlice({ get, now, requests }: ChatKit, inbox: InboxSlice, threads: ThreadSlice) {
  // The client ids of texts whose send got no answer, by conversation and text: the service may
  // hold them already, and answers the same id with the message it kept.
  const unanswered = new Map<string, string>();
  const textKey = (conversationId: string, text: string) => JSON.stringify([conversationId, 'text', text]);

  const sendingView = (clientId: string, kind: string, fields: Partial<MessageView>): MessageView => ({
    id: clientId,
    clientId,
    kind,
    senderId: get().selfUserId ?? '',
    senderName: 'You',
    senderAvatarUrl: null,
    text: null,
    caption: null,
    isMine: true,
    createdAt: new Date(now()).toISOString(),
    timestamp: 'now',
    isSending: true,
    readReceiptLabel: null,
    attachment: null,
    ...fields,
  });

  /** The service's copy takes the sending message's place, in the thread and in the inbox. */
  const settleSent = (message: MessageRecord, clientId: string) => {
    const withClientId = { ...message, clientId: message.clientId ?? clientId };
    threads.mergeIntoThread(withClientId);
    inbox.recordNewestMessage(withClientId);
  };

  /** Sends an optimistic share: resolve (when needed), send, merge; the card goes on any failure. */
  const sendShare = async (
    conversationId: string,
    kind: ShareKind,
    attachment: AttachmentView,
    itemId: () => Promise<string>,
  ) => {
    const key = JSON.stringify([
      conversationId,
      kind,
      attachment.sourceId ?? attachment.entityId ?? attachment.title,
    ]);
    const clientId = unanswered.get(key) ?? makeClientId(now());
    unanswered.delete(key);
    const generation = requests.generation;
    threads.appendSending(
      conversationId,
      sendingView(clientId, kind, { attachment: { ...attachment, id: clientId } }),
    );
    try {
      const id = await itemId();
      if (requests.generation !== generation) return;
      const message = await sendShareMessage(conversationId, clientId, kind, id);
      if (requests.generation === generation) settleSent(message, clientId);
    } catch (failure) {
      if (requests.generation !== generation) return;
      if (!isApiError(failure)) unanswered.set(key, clientId);
      threads.removeMessage(conversationId, clientId);
    }
  };

  const actions: SendActions = {
    async sendText(chat, text) {
      const trimmed = trimText(text);
      if (trimmed === '') return false;
      get().stopLocalTyping(chat.id);
      const key = textKey(chat.id, trimmed);
      const clientId = unanswered.get(key) ?? makeClientId(now());
      unanswered.delete(key);
      const generation = requests.generation;
      const view = sendingView(clientId, 'text', { text: trimmed });
      threads.appendSending(chat.id, view);
      const preview: MessagePreview = {
        id: clientId,
        conversationId: chat.id,
        senderId: view.senderId,
        kind: 'text',
        createdAt: view.createdAt,
        textPlain: trimmed,
        content: { ...NO_CONTENT, text: trimmed },
      };
      inbox.recordNewestMessage(preview);
      try {
        const message = await sendTextMessage(chat.id, clientId, trimmed);
        if (requests.generation === generation) settleSent(message, clientId);
        return true;
      } catch (failure) {
        if (requests.generation !== generation) return false;
        // The answer was lost but the service's echo came over the channel: it was sent.
        if (threads.holdsDelivered(chat.id, clientId)) return true;
        if (!isApiError(failure)) unanswered.set(key, clientId);
        threads.removeMessage(chat.id, clientId);
        void get().refreshInbox();
        return false;
      }
    },

    sendTrackShare(chat, item) {
      return sendShare(chat.id, 'track_share', catalogueAttachment('song', item), () =>
        resolveAppleItem('song', item.appleId),
      );
    },

    sendAlbumShare(chat, item) {
      return sendShare(chat.id, 'album_share', catalogueAttachment('album', item), () =>
        resolveAppleItem('album', item.appleId),
      );
    },

    sendArtistShare(chat, item) {
      return sendShare(
        chat.id,
        'artist_share',
        catalogueAttachment('artist', { ...item, artistName: '' }),
        () => resolveAppleItem('artist', item.appleId),
      );
    },

    sendProfileShare(chat, profile) {
      const attachment: AttachmentView = {
        ...emptyAttachment('', 'profile', profile.displayName || profile.username),
        subtitle: `@${profile.username}`,
        imageUrl: profile.avatarUrl,
        username: profile.username,
        entityId: profile.userId,
      };
      return sendShare(chat.id, 'profile_share', attachment, () => Promise.resolve(profile.userId));
    },
  };

  return {
    actions,
    /** Sign-out: no id is kept for the next listener. */
    forget: () => unanswered.clear(),
  };
}
