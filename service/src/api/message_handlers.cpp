// Messages: sending into a conversation and moving the listener's read position. Every accepted
// message and every read position that moves is pushed to the members' open connections.
//
// Reply shapes:
//   POST /api/messages/create {conversationId, clientId, kind, text | trackId | albumId | artistId |
//        userId, caption}                        {message}; 201 when stored, 200 when the sender's
//        client id was already used in the conversation (the stored message, nothing pushed again)
//   POST /api/messages/read {conversationId, messageId}
//        {conversationId, userId, lastReadMessageId, lastReadAt}: the position now held (a read
//        position never moves back)
// A message is {id, conversationId, senderId, kind, createdAt, textPlain (text messages), content
// ({text} or {trackId | albumId | artistId | userId}, with caption when given), clientId, sender,
// entity (the shared item, null when it is gone)}.
#include "api/json_body.hpp"
#include "api/message_kinds.hpp"
#include "api/messaging_handlers.hpp"
#include "auth/crypto.hpp"
#include "auth/validation.hpp"
#include "messaging/messaging_rules.hpp"
#include "messaging/messaging_texts.hpp"
#include "realtime/messaging_events.hpp"

namespace velko {

namespace {
constexpr std::size_t kTextMax = 4000;
constexpr std::size_t kCaptionMax = 1000;
constexpr std::size_t kClientIdMax = 64;

std::optional<std::string> clientIdOf(const Json& json) {
  auto clientId = body::optionalString(json, "clientId");
  if (clientId && (clientId->empty() || clientId->size() > kClientIdMax))
    body::invalidField("clientId",
                       "'clientId' must be 1 to " + std::to_string(kClientIdMax) + " characters.");
  return clientId;
}

std::string boundedText(const Json& json, const char* field, std::size_t max, bool required) {
  const auto text = rules::trim(body::optionalString(json, field).value_or(""));
  if (required && text.empty()) body::invalidField(field, messages::emptyMessage);
  if (rules::characterCount(text) > max)
    body::invalidField(field,
                       std::string("'") + field + "' can be at most " + std::to_string(max) + " characters.");
  return text;
}

// Reads the kind and its fields from the body; a share must point at an item that exists.
void readContent(const MessagingArea& area, Call& call, const Json& json, MessageRecord& message) {
  message.kind = body::requiredString(json, "kind");
  if (message.kind == messageKinds::text) {
    message.text = boundedText(json, "text", kTextMax, true);
    return;
  }
  const char* field = messageKinds::targetField(message.kind);
  if (!field) body::invalidField("kind", messages::unknownMessageKind);
  message.targetId = body::requiredString(json, field);
  message.caption = boundedText(json, "caption", kCaptionMax, false);
  if (area.views.sharedEntity(message.kind, *message.targetId, call.origin).is_null())
    throw ApiFailure(404, codes::notFound, messages::sharedItemNotFound);
  if (message.kind == messageKinds::trackShare)
    if (auto track = area.catalog.track(*message.targetId))
      if (auto owner = area.users.byId(track->ownerId))
        requireMayShareMusicOf(area.socialGraph, call.currentUser(), *owner);
}

void requireDirectPartnerAllows(const MessagingArea& area, const UserRecord& sender,
                                const ConversationRecord& conversation) {
  const auto partnerId = directPartnerId(area.conversations, conversation, sender.id);
  if (!partnerId) return;
  if (auto partner = area.users.byId(*partnerId)) requireMayMessage(area.socialGraph, sender, *partner);
}

Response createMessage(const MessagingArea& area, Call& call) {
  const auto& sender = call.currentUser();
  const auto json = body::object(call.request);
  const auto conversation =
      requireMembership(area.conversations, body::requiredString(json, "conversationId"), sender.id);
  requireDirectPartnerAllows(area, sender, conversation);

  MessageRecord message;
  message.clientId = clientIdOf(json);
  if (message.clientId)
    if (auto stored = area.messages.byClientId(conversation.id, sender.id, *message.clientId))
      return okReply(Json{{"message", area.views.message(*stored, call.origin)}});
  readContent(area, call, json, message);
  message.id = "msg_" + crypto::randomHex(12);
  message.conversationId = conversation.id;
  message.senderId = sender.id;
  message.createdAt = area.clock();

  db::Transaction transaction(area.db);
  area.messages.insert(message);
  area.conversations.setLastMessageAt(conversation.id, message.createdAt);
  transaction.commit();

  const auto messageJson = area.views.message(message, call.origin);
  pushMessage(area.conversations, area.hub, conversation.id, messageJson);
  return okReply(Json{{"message", messageJson}}, 201);
}

Response markRead(const MessagingArea& area, Call& call) {
  const auto& reader = call.currentUser();
  const auto json = body::object(call.request);
  const auto conversation =
      requireMembership(area.conversations, body::requiredString(json, "conversationId"), reader.id);
  const auto message = area.messages.find(body::requiredString(json, "messageId"));
  if (!message || message->conversationId != conversation.id)
    throw ApiFailure(404, codes::notFound, messages::messageNotFound);

  const auto readAt = area.clock();
  if (area.conversations.advanceRead(conversation.id, reader.id, message->seq, message->id, readAt))
    sendToMembers(area.conversations, area.hub, conversation.id,
                  events::conversationRead(conversation.id, reader.id, message->id, isoUtc(readAt)));
  const auto member = area.conversations.member(conversation.id, reader.id);
  auto result = records::MessagingViews::readState(*member);
  result["conversationId"] = conversation.id;
  return okReply(result);
}
}  // namespace

void addMessageRoutes(Routes& routes, const MessagingArea& area) {
  routes.add("POST", "/api/messages/create", {Access::Verified, true, withDeps(area, createMessage)});
  routes.add("POST", "/api/messages/read", {Access::Verified, true, withDeps(area, markRead)});
}

}  // namespace velko
