// Conversations: the inbox, one conversation with a page of its messages, starting a direct
// conversation, groups (create, add a member, leave) and the friends that a new conversation
// is started with.
//
// Reply shapes (fields in camel case; user summaries are {id, username, display_name, avatar_url}):
//   GET  /api/inbox                                  {inbox: [conversation]}
//   GET  /api/conversations/{id}?limit&cursor        {conversationId, conversation, messages (newest
//        first), readStates: [{userId, lastReadMessageId, lastReadAt}], nextCursor, hasMore}, with
//        metadata.pagination; limit 1..100, default 40
//   POST /api/messages/dm/ensure {otherUserId}       {conversationId, conversation}; 201 when made
//   POST /api/messages/group/create {memberIds, name} {conversationId, conversation}, 201
//   POST /api/messages/group/{id}/add {userId}       {conversationId, userId}
//   POST /api/messages/group/{id}/leave              {conversationId}
//   GET  /api/me/friends                             {friends: [user summary]}
// A conversation is {id, conversationType ("dm" or "group"), title, createdAt, lastMessageAt,
// otherUser (direct only), members (active, including the viewer), lastReadMessageId, lastReadAt,
// lastMessage (a preview), unreadCount (0 or 1)}.
#include <set>

#include "api/app.hpp"
#include "api/catalog_records.hpp"
#include "api/json_body.hpp"
#include "api/messaging_records.hpp"
#include "api/query_params.hpp"
#include "auth/crypto.hpp"
#include "auth/validation.hpp"
#include "messaging/messaging_rules.hpp"
#include "messaging/messaging_texts.hpp"

namespace velko {

namespace {
constexpr int kPageSize = 40;
constexpr int kMaxPageSize = 100;
constexpr std::size_t kMaxGroupSize = 50;
constexpr std::size_t kTitleMax = 100;
constexpr const char* kCursorPrefix = "s";

std::string newConversationId() { return "cnv_" + crypto::randomHex(12); }

std::string cursorFor(const MessageRecord& oldest) { return kCursorPrefix + std::to_string(oldest.seq); }

std::optional<std::int64_t> readCursor(const Request& request) {
  const auto text = request.queryParam("cursor");
  if (!text || text->empty()) return std::nullopt;
  const auto digits = text->substr(1);
  const bool wellFormed = text->rfind(kCursorPrefix, 0) == 0 && !digits.empty() && digits.size() < 18 &&
                          digits.find_first_not_of("0123456789") == std::string::npos;
  if (!wellFormed) throw ApiFailure(400, codes::badRequest, "'cursor' is not one this service handed out.");
  return std::stoll(digits);
}

UserRecord existingUser(Call& call, const std::string& id) {
  auto user = call.app.users.byId(id);
  if (!user) throw ApiFailure(404, codes::notFound, messages::userNotFound);
  return *user;
}

Json conversationReply(Call& call, const ConversationRecord& conversation) {
  return Json{{"conversationId", conversation.id},
              {"conversation", records::conversation(call, conversation, call.currentUser().id)}};
}

Response inbox(Call& call) {
  const auto& viewerId = call.currentUser().id;
  Json list = Json::array();
  for (const auto& conversation : call.app.conversations.forMember(viewerId))
    list.push_back(records::conversation(call, conversation, viewerId));
  return okReply(Json{{"inbox", list}});
}

Response conversationPage(Call& call) {
  auto& app = call.app;
  const auto conversation = requireMembership(app, call.params.at("conversationId"), call.currentUser().id);
  const int limit = query::limit(call.request, kPageSize, kMaxPageSize);
  auto rows = app.messages.page(conversation.id, readCursor(call.request), limit + 1);
  const bool hasMore = static_cast<int>(rows.size()) > limit;
  if (hasMore) rows.resize(limit);

  Json messageList = Json::array();
  for (const auto& row : rows) messageList.push_back(records::message(call, row));
  Json readStates = Json::array();
  for (const auto& member : app.conversations.activeMembers(conversation.id))
    readStates.push_back(records::readState(member));

  Pagination page;
  page.hasMore = hasMore;
  if (hasMore) page.nextCursor = cursorFor(rows.back());
  auto result = conversationReply(call, conversation);
  result["messages"] = messageList;
  result["readStates"] = readStates;
  result["nextCursor"] = page.nextCursor ? Json(*page.nextCursor) : Json(nullptr);
  result["hasMore"] = hasMore;
  return pagedReply(result, page);
}

Response ensureDirect(Call& call) {
  auto& app = call.app;
  const auto& self = call.currentUser();
  const auto otherId = body::requiredString(body::object(call.request), "otherUserId");
  if (otherId == self.id) body::invalidField("otherUserId", messages::messageYourself);
  const auto other = existingUser(call, otherId);
  requireMayMessage(app, self, other);
  if (auto existing = app.conversations.findDirect(self.id, other.id))
    return okReply(conversationReply(call, *existing));

  ConversationRecord conversation{
      newConversationId(), kDirectConversation, "", directKey(self.id, other.id), self.id,
      app.now(),           std::nullopt};
  db::Transaction transaction(app.db());
  app.conversations.insert(conversation);
  app.conversations.addMember(conversation.id, self.id, app.now());
  app.conversations.addMember(conversation.id, other.id, app.now());
  transaction.commit();
  return okReply(conversationReply(call, conversation), 201);
}

std::vector<std::string> memberIdsOf(const Json& json, const std::string& selfId) {
  const auto field = json.find("memberIds");
  if (field == json.end() || !field->is_array())
    body::invalidField("memberIds", "'memberIds' must be a list of user ids.");
  std::vector<std::string> ids;
  std::set<std::string> seen{selfId};
  for (const auto& entry : *field) {
    if (!entry.is_string()) body::invalidField("memberIds", "'memberIds' must be a list of user ids.");
    if (seen.insert(entry.get<std::string>()).second) ids.push_back(entry.get<std::string>());
  }
  if (ids.empty()) body::invalidField("memberIds", messages::groupNeedsMembers);
  if (ids.size() + 1 > kMaxGroupSize) body::invalidField("memberIds", messages::tooManyMembers);
  return ids;
}

std::string groupTitleOf(const Json& json) {
  const auto title = rules::trim(body::optionalString(json, "name").value_or(""));
  if (rules::characterCount(title) > kTitleMax)
    body::invalidField("name", "'name' can be at most " + std::to_string(kTitleMax) + " characters.");
  return title;
}

Response createGroup(Call& call) {
  auto& app = call.app;
  const auto& self = call.currentUser();
  const auto json = body::object(call.request);
  const auto ids = memberIdsOf(json, self.id);
  const auto title = groupTitleOf(json);
  for (const auto& id : ids) requireMayInvite(app, self, existingUser(call, id));

  ConversationRecord conversation{newConversationId(), kGroupConversation, title, std::nullopt, self.id,
                                  app.now(),           std::nullopt};
  db::Transaction transaction(app.db());
  app.conversations.insert(conversation);
  app.conversations.addMember(conversation.id, self.id, app.now());
  for (const auto& id : ids) app.conversations.addMember(conversation.id, id, app.now());
  transaction.commit();
  return okReply(conversationReply(call, conversation), 201);
}

ConversationRecord groupOfMember(Call& call) {
  const auto conversation =
      requireMembership(call.app, call.params.at("conversationId"), call.currentUser().id);
  if (conversation.kind != kGroupConversation) throw ApiFailure(400, codes::badRequest, messages::notAGroup);
  return conversation;
}

Response addGroupMember(Call& call) {
  auto& app = call.app;
  const auto conversation = groupOfMember(call);
  const auto invitee = existingUser(call, body::requiredString(body::object(call.request), "userId"));
  if (auto member = app.conversations.member(conversation.id, invitee.id); member && member->active())
    throw ApiFailure(409, codes::conflict, messages::alreadyMember);
  if (app.conversations.activeMemberIds(conversation.id).size() >= kMaxGroupSize)
    throw ApiFailure(409, codes::conflict, messages::tooManyMembers);
  requireMayInvite(app, call.currentUser(), invitee);
  app.conversations.addMember(conversation.id, invitee.id, app.now());
  return okReply(Json{{"conversationId", conversation.id}, {"userId", invitee.id}});
}

Response leaveGroup(Call& call) {
  const auto conversation = groupOfMember(call);
  call.app.conversations.markLeft(conversation.id, call.currentUser().id, call.app.now());
  return okReply(Json{{"conversationId", conversation.id}});
}

Response myFriends(Call& call) {
  Json friends = Json::array();
  for (const auto& id : call.app.socialGraph().friendIds(call.currentUser().id))
    if (auto user = call.app.users.byId(id))
      friends.push_back(records::userSummary(*user, call.publicOrigin()));
  return okReply(Json{{"friends", friends}});
}
}  // namespace

void addConversationRoutes(Routes& routes) {
  routes.add("GET", "/api/inbox", {Access::Verified, true, inbox});
  routes.add("GET", "/api/conversations/{conversationId}", {Access::Verified, true, conversationPage});
  routes.add("POST", "/api/messages/dm/ensure", {Access::Verified, true, ensureDirect});
  routes.add("POST", "/api/messages/group/create", {Access::Verified, true, createGroup});
  routes.add("POST", "/api/messages/group/{conversationId}/add", {Access::Verified, true, addGroupMember});
  routes.add("POST", "/api/messages/group/{conversationId}/leave", {Access::Verified, true, leaveGroup});
  routes.add("GET", "/api/me/friends", {Access::Verified, true, myFriends});
}

}  // namespace velko
