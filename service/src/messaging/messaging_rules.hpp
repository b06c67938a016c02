#pragma once
// Who may talk to whom: membership of a conversation, the recipient's message setting, group
// invites and blocks. Each rule throws ApiFailure with the service's refusal when it does not hold.
#include <optional>
#include <string>

#include "messaging/social_graph.hpp"
#include "repo/conversation_repo.hpp"
#include "repo/user_repo.hpp"

namespace velko {

// The conversation the user is an active member of: 404 when it does not exist or the user was
// never in it, 403 when the user left.
ConversationRecord requireMembership(ConversationRepo& conversations, const std::string& conversationId,
                                     const std::string& userId);

// A direct message from sender to recipient: no block either way, and the recipient's
// allow_messages_from ("all", "followers": those who follow them, "friends": mutual follows,
// "none") lets the sender in.
void requireMayMessage(SocialGraph& graph, const UserRecord& sender, const UserRecord& recipient);

// Adding `invitee` to a group by `inviter`: no block either way, the invitee allows group invites,
// the two are friends (each follows the other), and the invitee's allow_messages_from lets the
// inviter in, as a direct message would have to.
void requireMayInvite(SocialGraph& graph, const UserRecord& inviter, const UserRecord& invitee);

// Sharing in a message what `owner` made (a track of the service's own catalogue): the sender may
// see it (social::canSeeContent); 404 as for an item that does not exist otherwise.
void requireMayShareMusicOf(SocialGraph& graph, const UserRecord& sender, const UserRecord& owner);

// The other member of a direct conversation, when there is one.
std::optional<std::string> directPartnerId(ConversationRepo& conversations,
                                           const ConversationRecord& conversation, const std::string& userId);

}  // namespace velko
