#pragma once
// What listeners send about conversations over the realtime channel: typing notes go to the
// conversation's other members, delivery notes to the message's sender. Frames about a
// conversation the listener is not an active member of, with missing or mistyped fields, or of
// unknown types are dropped; nothing here throws.
#include <functional>
#include <optional>
#include <string>

#include "core/envelope.hpp"
#include "realtime/hub.hpp"
#include "repo/conversation_repo.hpp"
#include "repo/message_repo.hpp"
#include "repo/user_repo.hpp"

namespace velko {

// The message a delivery note ({type:"message.delivered", conversationId, messageId}) is about;
// none for any other frame.
std::optional<std::string> deliveredMessageId(const Json& frame);

struct MessagingRelay {
  ConversationRepo& conversations;
  MessageRepo& messages;
  UserRepo& users;
  RealtimeHub& hub;
  std::function<void(const std::string&)> log;

  void operator()(const std::string& userId, const Json& frame) const;
};

}  // namespace velko
