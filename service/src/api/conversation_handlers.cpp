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

#include "api/catalog_records.hpp"
#include "api/json_body.hpp"
#include "api/messaging_handlers.hpp"
#include "api/query_params.hpp"
#include "auth/crypto.hpp"
#include "auth/validation.hpp"
#include "messaging/messaging_rules.hpp"
#include "messaging/messaging_texts.hpp"

namespace velko {

namespace {
constexpr int kPageSize = 40;
constexpr int kMaxPageSize = 100;
// Counts everyone in the group, including the creator.
constexpr std::size_t kMaxGroupSize = 50;
constexpr std::size_t kTitleMax = 100;
constexpr const char* kCursorPrefix = "s";

std::string newConversationId() { return "cnv_" + crypto::randomHex(12); }

// The cursor is the prefix and the sequence number, so a message with seq 1234 gives "s1234".
std::string cursorFor(const MessageRecord& oldest) { return kCursorPrefix + std::to_string(oldest.seq); }

std::optional<std::int64_t> readCursor(const Request& request) {
  const auto text = request.queryParam("cursor");
  if (!text || text->empty()) return std::nullopt;
  // The empty case has already returned, so there is at least one character to skip here; "s"
  // alone leaves no digits and is refused below.
  const auto digits = text->substr(1);
  // At most 17 digits are allowed, which fits in 64 bits, so stoll below can't overflow. The
  // digits-only test also shuts out signs and blanks, which stoll itself would accept.
  const bool wellFormed = text->rfind(kCursorPrefix, 0) == 0 && !digits.empty() && digits.size() < 18 &&
                          digits.find_first_not_of("0123456789") == std::string::npos;
  if (!wellFormed) throw ApiFailure(400, codes::badRequest, "'cursor' is not one this service handed out.");
  return std::stoll(digits);
}

UserRecord existingUser(const MessagingArea& area, const std::string& id) {
  auto user = area.users.byId(id);
  if (!user) throw ApiFailure(404, codes::notFound, messages::userNotFound);
  return *user;
}

// The conversation is described from the caller's side, so two members can get different JSON for
// the same record.
Json conversationReply(const MessagingArea& area, Call& call, const ConversationRecord& conversation) {
  return Json{{"conversationId", conversation.id},
              {"conversation", area.views.conversation(conversation, call.currentUser().id, call.origin)}};
}

Response inbox(const MessagingArea& area, Call& call) {
  const auto& viewerId = call.currentUser().id;
  Json list = Json::array();
  for (const auto& conversation : area.conversations.forMember(viewerId))
    list.push_back(area.views.conversation(conversation, viewerId, call.origin));
  return okReply(Json{{"inbox", list}});
}

Response conversationPage(const MessagingArea& area, Call& call) {
  // Membership is settled before messages or read states are loaded, so the rest of the function
  // can assume the caller belongs here.
  const auto conversation =
      requireMembership(area.conversations, call.params.at("conversationId"), call.currentUser().id);
  const int limit = query::limit(call.request, kPageSize, kMaxPageSize);
  // The extra row only tells whether older messages remain. With the default of 40, 41 rows are
  // asked for and the last is dropped if it comes.
  auto rows = area.messages.page(conversation.id, readCursor(call.request), limit + 1);
  const bool hasMore = static_cast<int>(rows.size()) > limit;
  if (hasMore) rows.resize(limit);

  Json messageList = Json::array();
  for (const auto& row : rows) messageList.push_back(area.views.message(row, call.origin));
  Json readStates = Json::array();
  // Members who have left are not listed, even though their messages may still be on the page.
  for (const auto& member : area.conversations.activeMembers(conversation.id))
    readStates.push_back(records::MessagingViews::readState(member));

  Pagination page;
  page.hasMore = hasMore;
  // Rows run from newest to oldest, so the last one kept is the oldest on this page and the next
  // page continues from it.
  if (hasMore) page.nextCursor = cursorFor(rows.back());
  auto result = conversationReply(area, call, conversation);
  result["messages"] = messageList;
  result["readStates"] = readStates;
  // The same cursor goes into the body and the pagination metadata; on the last page the body has
  // an explicit null.
  result["nextCursor"] = page.nextCursor ? Json(*page.nextCursor) : Json(nullptr);
  result["hasMore"] = hasMore;
  return pagedReply(result, page);
}

Response ensureDirect(const MessagingArea& area, Call& call) {
  const auto& self = call.currentUser();
  const auto otherId = body::requiredString(body::object(call.request), "otherUserId");
  if (otherId == self.id) body::invalidField("otherUserId", messages::messageYourself);
  const auto other = existingUser(area, otherId);
  // Checked before looking for an existing conversation, so a caller who may no longer message
  // this person is refused even when the two already have one.
  requireMayMessage(area.socialGraph, self, other);
  // Makes the call repeatable: a second request for the same pair gets the existing conversation
  // with the default status, while a new one answers 201.
  if (auto existing = area.conversations.findDirect(self.id, other.id))
    return okReply(conversationReply(area, call, *existing));

  const auto now = area.clock();
  // A direct conversation has an empty title and a key built from both user ids; a group is stored
  // with no such key.
  ConversationRecord conversation{
      newConversationId(), kDirectConversation, "", directKey(self.id, other.id), self.id, now, std::nullopt};
  // The conversation and both memberships are committed together, so no reader finds a direct
  // conversation with one side missing.
  db::Transaction transaction(area.db);
  area.conversations.insert(conversation);
  area.conversations.addMember(conversation.id, self.id, now);
  area.conversations.addMember(conversation.id, other.id, now);
  transaction.commit();
  return okReply(conversationReply(area, call, conversation), 201);
}

std::vector<std::string> memberIdsOf(const Json& json, const std::string& selfId) {
  const auto field = json.find("memberIds");
  if (field == json.end() || !field->is_array())
    body::invalidField("memberIds", "'memberIds' must be a list of user ids.");
  std::vector<std::string> ids;
  // Starting with the caller's id drops it from the list along with repeats. For caller u1, the
  // input [u1, u2, u2] gives [u2].
  std::set<std::string> seen{selfId};
  for (const auto& entry : *field) {
    if (!entry.is_string()) body::invalidField("memberIds", "'memberIds' must be a list of user ids.");
    if (seen.insert(entry.get<std::string>()).second) ids.push_back(entry.get<std::string>());
  }
  // Tested after filtering, so a list naming only the caller is refused as well.
  if (ids.empty()) body::invalidField("memberIds", messages::groupNeedsMembers);
  // The caller isn't in ids, hence the one added: 49 others are accepted and 50 are refused.
  if (ids.size() + 1 > kMaxGroupSize) body::invalidField("memberIds", messages::tooManyMembers);
  return ids;
}

// The name is optional, and a missing or blank one gives an empty title instead of an error.
std::string groupTitleOf(const Json& json) {
  const auto title = rules::trim(body::optionalString(json, "name").value_or(""));
  if (rules::characterCount(title) > kTitleMax)
    body::invalidField("name", "'name' can be at most " + std::to_string(kTitleMax) + " characters.");
  return title;
}

Response createGroup(const MessagingArea& area, Call& call) {
  const auto& self = call.currentUser();
  const auto json = body::object(call.request);
  const auto ids = memberIdsOf(json, self.id);
  const auto title = groupTitleOf(json);
  // Each invitee is checked before anything is written, so one unknown or disallowed person
  // refuses the whole group.
  for (const auto& id : ids) requireMayInvite(area.socialGraph, self, existingUser(area, id));

  const auto now = area.clock();
  ConversationRecord conversation{newConversationId(), kGroupConversation, title, std::nullopt, self.id, now,
                                  std::nullopt};
  db::Transaction transaction(area.db);
  area.conversations.insert(conversation);
  area.conversations.addMember(conversation.id, self.id, now);
  // The creator was added separately above because memberIdsOf leaves that id out; adding it to
  // ids too would enter the creator twice.
  for (const auto& id : ids) area.conversations.addMember(conversation.id, id, now);
  transaction.commit();
  return okReply(conversationReply(area, call, conversation), 201);
}

// Membership is checked before the kind, so the "not a group" answer goes only to members of the
// conversation.
ConversationRecord groupOfMember(const MessagingArea& area, Call& call) {
  const auto conversation =
      requireMembership(area.conversations, call.params.at("conversationId"), call.currentUser().id);
  if (conversation.kind != kGroupConversation) throw ApiFailure(400, codes::badRequest, messages::notAGroup);
  return conversation;
}

Response addGroupMember(const MessagingArea& area, Call& call) {
  const auto conversation = groupOfMember(area, call);
  const auto invitee = existingUser(area, body::requiredString(body::object(call.request), "userId"));
  // Only an active membership conflicts; someone who left earlier can be added again.
  if (auto member = area.conversations.member(conversation.id, invitee.id); member && member->active())
    throw ApiFailure(409, codes::conflict, messages::alreadyMember);
  // Counts active members only, so a departure frees a place. At 49 one more person fits; at 50
  // the request is refused.
  if (area.conversations.activeMemberIds(conversation.id).size() >= kMaxGroupSize)
    throw ApiFailure(409, codes::conflict, messages::tooManyMembers);
  // The rule is applied between the caller and the invitee; the other members' relations to the
  // invitee aren't consulted here.
  requireMayInvite(area.socialGraph, call.currentUser(), invitee);
  area.conversations.addMember(conversation.id, invitee.id, area.clock());
  return okReply(Json{{"conversationId", conversation.id}, {"userId", invitee.id}});
}

Response leaveGroup(const MessagingArea& area, Call& call) {
  const auto conversation = groupOfMember(area, call);
  // The id comes from the session and not from the request, so callers can take only themselves
  // out.
  area.conversations.markLeft(conversation.id, call.currentUser().id, area.clock());
  return okReply(Json{{"conversationId", conversation.id}});
}

Response myFriends(const MessagingArea& area, Call& call) {
  Json friends = Json::array();
  // Friend ids that no longer lead to a user are skipped, so the list can be shorter than the
  // number of ids.
  for (const auto& id : area.socialGraph.friendIds(call.currentUser().id))
    if (auto user = area.users.byId(id)) friends.push_back(records::userSummary(*user, call.origin));
  return okReply(Json{{"friends", friends}});
}
}  // namespace

// Each route here asks for verified access, which is what lets the handlers call currentUser()
// without first testing for a signed-in user.
void addConversationRoutes(Routes& routes, const MessagingArea& area) {
  routes.add("GET", "/api/inbox", {Access::Verified, true, withDeps(area, inbox)});
  routes.add("GET", "/api/conversations/{conversationId}",
             {Access::Verified, true, withDeps(area, conversationPage)});
  routes.add("POST", "/api/messages/dm/ensure", {Access::Verified, true, withDeps(area, ensureDirect)});
  routes.add("POST", "/api/messages/group/create", {Access::Verified, true, withDeps(area, createGroup)});
  routes.add("POST", "/api/messages/group/{conversationId}/add",
             {Access::Verified, true, withDeps(area, addGroupMember)});
  routes.add("POST", "/api/messages/group/{conversationId}/leave",
             {Access::Verified, true, withDeps(area, leaveGroup)});
  routes.add("GET", "/api/me/friends", {Access::Verified, true, withDeps(area, myFriends)});
}

}  // namespace velko
