#pragma once
// The frames the service pushes about conversations, and their fan-out to members' connections.
#include <optional>
#include <string>

#include "core/envelope.hpp"
#include "realtime/hub.hpp"
#include "repo/conversation_repo.hpp"

namespace velko {

namespace events {
// {type:"message_created", conversationId, msg}
Json messageCreated(const std::string& conversationId, const Json& message);
// {type:"conversation.read", conversationId, userId, lastReadMessageId, lastReadAt}
Json conversationRead(const std::string& conversationId, const std::string& userId,
                      const std::string& messageId, const std::string& readAt);
// {type:"typing", conversationId, userId, username, isTyping}
Json typing(const std::string& conversationId, const std::string& userId, const std::string& username,
            bool isTyping);
// {type:"message.delivered", conversationId, messageId, userId}: userId is who received it.
Json delivered(const std::string& conversationId, const std::string& messageId, const std::string& userId);
}  // namespace events

// Sends the frame to every open connection of every active member, except `skipUserId`'s.
// Returns the number of connections reached.
int sendToMembers(ConversationRepo& conversations, RealtimeHub& hub, const std::string& conversationId,
                  const Json& frame, const std::optional<std::string>& skipUserId = std::nullopt);
// Pushes a new message (events::messageCreated) to every open connection of every active member,
// each of which may answer it with a delivery note. Returns the number of connections reached.
int pushMessage(ConversationRepo& conversations, RealtimeHub& hub, const std::string& conversationId,
                const Json& message);

}  // namespace velko
