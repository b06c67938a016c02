#pragma once
// JSON forms of messaging records: messages with their sender and shared item, the reduced
// preview an inbox row holds, read states and conversations as one member sees them.
#include <string>
#include <vector>

#include "core/envelope.hpp"
#include "repo/catalog_repo.hpp"
#include "repo/conversation_repo.hpp"
#include "repo/external_catalog_repo.hpp"
#include "repo/message_repo.hpp"
#include "repo/user_repo.hpp"

namespace velko::records {

class MessagingViews {
 public:
  MessagingViews(ConversationRepo& conversations, MessageRepo& messages, UserRepo& users,
                 CatalogRepo& catalog, ExternalCatalogRepo& externalCatalog)
      : conversations_(conversations),
        messages_(messages),
        users_(users),
        catalog_(catalog),
        externalCatalog_(externalCatalog) {}

  // The item a share message points at ({id, name, source, sourceId, artworkUrl | imageUrl, artists}
  // for songs, albums and artists; {id, username, displayName, avatarUrl} for profiles), or null
  // when the kind shares nothing or the item is gone.
  Json sharedEntity(const std::string& kind, const std::string& targetId, const std::string& origin) const;
  // {id, conversationId, senderId, kind, createdAt, textPlain, content, clientId, sender, entity}
  Json message(const MessageRecord& message, const std::string& origin) const;
  // {id, conversationId, senderId, kind, createdAt, textPlain, content}
  static Json messagePreview(const MessageRecord& message);
  // {userId, lastReadMessageId, lastReadAt}
  static Json readState(const MemberRecord& member);
  // {id, conversationType, title, createdAt, lastMessageAt, otherUser, members, lastReadMessageId,
  //  lastReadAt, lastMessage, unreadCount} for the viewer.
  Json conversation(const ConversationRecord& conversation, const std::string& viewerId,
                    const std::string& origin) const;

 private:
  Json velkoTrackEntity(const TrackRecord& track, const std::string& origin) const;
  Json songEntity(const std::string& id, const std::string& origin) const;
  Json albumEntity(const std::string& id, const std::string& origin) const;
  Json artistEntity(const std::string& id, const std::string& origin) const;
  Json profileEntity(const std::string& id, const std::string& origin) const;
  Json memberSummaries(const std::vector<MemberRecord>& members, const std::string& origin) const;

  ConversationRepo& conversations_;
  MessageRepo& messages_;
  UserRepo& users_;
  CatalogRepo& catalog_;
  ExternalCatalogRepo& externalCatalog_;
};

}  // namespace velko::records
