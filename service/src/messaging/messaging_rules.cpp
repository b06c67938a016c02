/*
 * Turns stored memberships, follows, blocks and user settings into decisions about messaging. Each
 * require function looks up what it needs, returns normally when its rule holds and throws
 * ApiFailure otherwise, so it has to run before the action it guards. Direct messages and group
 * invites share one reading of the recipient's policy string, while sharing music leaves the
 * verdict to social::canSeeContent. Nothing is remembered between calls.
 */
#include "messaging/messaging_rules.hpp"

#include "api/social_access.hpp"
#include "core/envelope.hpp"
#include "messaging/messaging_texts.hpp"

namespace velko {

ConversationRecord requireMembership(ConversationRepo& conversations, const std::string& conversationId,
                                     const std::string& userId) {
  auto conversation = conversations.find(conversationId);
  // An unknown conversation skips the lookup and leaves member empty, so it gets the same 404 as a
  // conversation the user never joined. A member therefore implies a conversation, which the
  // dereference at the end relies on.
  const auto member = conversation ? conversations.member(conversationId, userId) : std::nullopt;
  if (!member) throw ApiFailure(404, codes::notFound, messages::conversationNotFound);
  if (!member->active()) throw ApiFailure(403, codes::conversationLeft, messages::conversationLeft);
  return *conversation;
}

namespace {
// Direction matters: if A follows B but B does not follow A, A passes B's "followers" policy and
// fails B's "friends" policy.
bool policyLetsIn(SocialGraph& graph, const std::string& policy, const std::string& senderId,
                  const std::string& recipientId) {
  if (policy == "none") return false;
  if (policy == "followers") return graph.follows(senderId, recipientId);
  if (policy == "friends")
    return graph.follows(senderId, recipientId) && graph.follows(recipientId, senderId);
  // Reached by every value not matched above, so a new restrictive policy needs its own branch
  // before this line.
  return true;  // "all"
}
}  // namespace

void requireMayMessage(SocialGraph& graph, const UserRecord& sender, const UserRecord& recipient) {
  if (graph.blockedEitherWay(sender.id, recipient.id))
    throw ApiFailure(403, codes::messagesNotAllowed, messages::blocked);
  if (!policyLetsIn(graph, recipient.allowMessagesFrom, sender.id, recipient.id))
    throw ApiFailure(403, codes::messagesNotAllowed, messages::messagesNotAllowed);
}

void requireMayInvite(SocialGraph& graph, const UserRecord& inviter, const UserRecord& invitee) {
  const bool friends = graph.follows(inviter.id, invitee.id) && graph.follows(invitee.id, inviter.id);
  // Every cause ends in one refusal, so the inviter does not learn which condition failed. With
  // mutual follows already required, "followers" and "friends" both pass here, and only "none" can
  // still refuse.
  const bool allowed = !graph.blockedEitherWay(inviter.id, invitee.id) && invitee.allowGroupInvites &&
                       friends && policyLetsIn(graph, invitee.allowMessagesFrom, inviter.id, invitee.id);
  if (!allowed) throw ApiFailure(403, codes::groupInviteNotAllowed, messages::groupInviteNotAllowed);
}

void requireMayShareMusicOf(SocialGraph& graph, const UserRecord& sender, const UserRecord& owner) {
  social::Relation relation;
  relation.self = sender.id == owner.id;
  relation.ownerPrivate = owner.isPrivate;
  relation.following = graph.follows(sender.id, owner.id);
  relation.viewerBlocked = graph.blockedEitherWay(sender.id, owner.id);  // either way hides alike
  if (!social::canSeeContent(relation)) throw ApiFailure(404, codes::notFound, messages::sharedItemNotFound);
}

std::optional<std::string> directPartnerId(ConversationRepo& conversations,
                                           const ConversationRecord& conversation,
                                           const std::string& userId) {
  if (conversation.kind != kDirectConversation) return std::nullopt;
  // Only active members are searched, so a partner who left yields none, just as a group does.
  for (const auto& id : conversations.activeMemberIds(conversation.id))
    if (id != userId) return id;
  return std::nullopt;
}

}  // namespace velko
