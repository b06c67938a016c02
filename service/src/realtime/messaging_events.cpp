/*
 * Builds the JSON frames about conversations and hands them to the hub for each active member. A
 * frame is serialised once and the same text goes to every recipient. The results add up
 * connections rather than members: one with two live connections counts as two, one with none adds
 * nothing.
 */
#include "realtime/messaging_events.hpp"

namespace velko {

namespace events {
Json messageCreated(const std::string& conversationId, const Json& message) {
  return Json{{"type", "message_created"}, {"conversationId", conversationId}, {"msg", message}};
}

Json conversationRead(const std::string& conversationId, const std::string& userId,
                      const std::string& messageId, const std::string& readAt) {
  return Json{{"type", "conversation.read"},
              {"conversationId", conversationId},
              {"userId", userId},
              {"lastReadMessageId", messageId},
              {"lastReadAt", readAt}};
}

Json typing(const std::string& conversationId, const std::string& userId, const std::string& username,
            bool isTyping) {
  return Json{{"type", "typing"},
              {"conversationId", conversationId},
              {"userId", userId},
              {"username", username},
              {"isTyping", isTyping}};
}

Json delivered(const std::string& conversationId, const std::string& messageId, const std::string& userId) {
  return Json{{"type", "message.delivered"},
              {"conversationId", conversationId},
              {"messageId", messageId},
              {"userId", userId}};
}
}  // namespace events

int sendToMembers(ConversationRepo& conversations, RealtimeHub& hub, const std::string& conversationId,
                  const Json& frame, const std::optional<std::string>& skipUserId) {
  const auto text = frame.dump();
  int reached = 0;
  for (const auto& userId : conversations.activeMemberIds(conversationId))
    if (userId != skipUserId) reached += hub.sendToUser(userId, text);
  return reached;
}

int pushMessage(ConversationRepo& conversations, RealtimeHub& hub, const std::string& conversationId,
                const Json& message) {
  const auto text = events::messageCreated(conversationId, message).dump();
  // Read before the loop: a message without a string id throws here, before any connection has
  // been sent the frame.
  const auto messageId = message.at("id").get<std::string>();
  int reached = 0;
  // Nobody is skipped, so a sender who is an active member gets the frame on their own connections
  // too.
  for (const auto& userId : conversations.activeMemberIds(conversationId))
    reached += hub.sendMessageToUser(userId, text, messageId);
  return reached;
}

}  // namespace velko
