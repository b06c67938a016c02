#pragma once
// JSON forms of messaging records: messages with their sender and shared item, the reduced
// preview an inbox row holds, read states and conversations as one member sees them.
#include <string>

#include "core/envelope.hpp"
#include "repo/conversation_repo.hpp"
#include "repo/message_repo.hpp"

namespace velko {

struct Call;

namespace records {

// The item a share message points at ({id, name, source, sourceId, artworkUrl | imageUrl, artists}
// for songs, albums and artists; {id, username, displayName, avatarUrl} for profiles), or null
// when the kind shares nothing or the item is gone.
Json sharedEntity(Call& call, const std::string& kind, const std::string& targetId);

// {id, conversationId, senderId, kind, createdAt, textPlain, content, clientId, sender, entity}
Json message(Call& call, const MessageRecord& message);
// {id, conversationId, senderId, kind, createdAt, textPlain, content}
Json messagePreview(const MessageRecord& message);
// {userId, lastReadMessageId, lastReadAt}
Json readState(const MemberRecord& member);
// {id, conversationType, title, createdAt, lastMessageAt, otherUser, members, lastReadMessageId,
//  lastReadAt, lastMessage, unreadCount} for the viewer.
Json conversation(Call& call, const ConversationRecord& conversation, const std::string& viewerId);

}  // namespace records
}  // namespace velko
