/*
 * Checks client frames about conversations and passes them on through the hub. The acting user is
 * always the userId argument, never a field of the frame, and ids from the frame are checked for
 * type and length before the repositories are asked about them. A frame that fails a check is
 * dropped without a reply.
 */
#include "realtime/messaging_relay.hpp"

#include <exception>
#include <optional>

#include "realtime/messaging_events.hpp"

namespace velko {

namespace {
constexpr std::size_t kMaxIdLength = 128;

std::optional<std::string> idField(const Json& frame, const char* name) {
  const auto field = frame.find(name);
  if (field == frame.end() || !field->is_string()) return std::nullopt;
  auto value = field->get<std::string>();
  // The length is in bytes: 128 passes, 129 is refused.
  if (value.empty() || value.size() > kMaxIdLength) return std::nullopt;
  return value;
}

bool isActiveMember(const MessagingRelay& relay, const std::string& conversationId,
                    const std::string& userId) {
  const auto member = relay.conversations.member(conversationId, userId);
  // A member record alone is not enough, since it can exist without being active.
  return member && member->active();
}

void relayTyping(const MessagingRelay& relay, const std::string& userId, const Json& frame) {
  const auto conversationId = idField(frame, "conversationId");
  const auto flag = frame.find("isTyping");
  if (!conversationId || flag == frame.end() || !flag->is_boolean()) return;
  if (!isActiveMember(relay, *conversationId, userId)) return;
  const auto user = relay.users.byId(userId);
  if (!user) return;
  sendToMembers(relay.conversations, relay.hub, *conversationId,
                events::typing(*conversationId, userId, user->username, flag->get<bool>()), userId);
}

void relayDelivered(const MessagingRelay& relay, const std::string& userId, const Json& frame) {
  const auto conversationId = idField(frame, "conversationId");
  const auto messageId = deliveredMessageId(frame);
  if (!conversationId || !messageId || !isActiveMember(relay, *conversationId, userId)) return;
  const auto message = relay.messages.find(*messageId);
  // The message must belong to the named conversation, or membership of one conversation would
  // allow notes about messages in another. Senders can receive their own messages, so their own
  // notes stop here.
  if (!message || message->conversationId != *conversationId || message->senderId == userId) return;
  relay.hub.sendToUser(message->senderId, events::delivered(*conversationId, *messageId, userId).dump());
}
}  // namespace

// The websocket session calls this for its frame budget before the hub has checked the frame,
// which may therefore be null or an array. A note without a usable messageId yields nothing and so
// counts as an ordinary frame.
std::optional<std::string> deliveredMessageId(const Json& frame) {
  if (!frame.is_object()) return std::nullopt;
  const auto type = frame.find("type");
  if (type == frame.end() || *type != "message.delivered") return std::nullopt;
  return idField(frame, "messageId");
}

void MessagingRelay::operator()(const std::string& userId, const Json& frame) const {
  // Exceptions stop here, so one bad frame does not unwind into the caller's read loop.
  try {
    const auto& type = frame.at("type");
    if (type == "typing") relayTyping(*this, userId, frame);
    if (type == "message.delivered") relayDelivered(*this, userId, frame);
  } catch (const std::exception& error) {
    if (log) log(std::string("realtime: dropped a frame from ") + userId + ": " + error.what());
  }
}

}  // namespace velko
