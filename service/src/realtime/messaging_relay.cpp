#include "realtime/messaging_relay.hpp"

#include <exception>

#include "api/app.hpp"
#include "realtime/messaging_events.hpp"

namespace velko {

namespace {
constexpr std::size_t kMaxIdLength = 128;

std::optional<std::string> idField(const Json& frame, const char* name) {
  const auto field = frame.find(name);
  if (field == frame.end() || !field->is_string()) return std::nullopt;
  auto value = field->get<std::string>();
  if (value.empty() || value.size() > kMaxIdLength) return std::nullopt;
  return value;
}

bool isActiveMember(App& app, const std::string& conversationId, const std::string& userId) {
  const auto member = app.conversations.member(conversationId, userId);
  return member && member->active();
}

void relayTyping(App& app, const std::string& userId, const Json& frame) {
  const auto conversationId = idField(frame, "conversationId");
  const auto flag = frame.find("isTyping");
  if (!conversationId || flag == frame.end() || !flag->is_boolean()) return;
  if (!isActiveMember(app, *conversationId, userId)) return;
  const auto user = app.users.byId(userId);
  if (!user) return;
  sendToMembers(app, *conversationId,
                events::typing(*conversationId, userId, user->username, flag->get<bool>()), userId);
}

void relayDelivered(App& app, const std::string& userId, const Json& frame) {
  const auto conversationId = idField(frame, "conversationId");
  const auto messageId = idField(frame, "messageId");
  if (!conversationId || !messageId || !isActiveMember(app, *conversationId, userId)) return;
  const auto message = app.messages.find(*messageId);
  if (!message || message->conversationId != *conversationId || message->senderId == userId) return;
  app.hub().sendToUser(message->senderId, events::delivered(*conversationId, *messageId, userId).dump());
}
}  // namespace

void relayClientFrame(App& app, const std::string& userId, const Json& frame) {
  try {
    const auto& type = frame.at("type");
    if (type == "typing") relayTyping(app, userId, frame);
    if (type == "message.delivered") relayDelivered(app, userId, frame);
  } catch (const std::exception& error) {
    app.log(std::string("realtime: dropped a frame from ") + userId + ": " + error.what());
  }
}

}  // namespace velko
