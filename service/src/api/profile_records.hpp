#pragma once
// Profile records with what the social graph adds: follower and following counts, badges and
// the profile song resolved from either catalogue.
#include <string>

#include "api/app.hpp"
#include "api/social_access.hpp"

namespace velko::records {

// {id, name, preview_url, artwork_url, source, source_id, artist{name}}, or null when the id
// names no track of either catalogue.
Json profileSong(Call& call, const std::string& songId);
// The own profile record with counts, badges and profile song.
Json ownProfileWithGraph(Call& call, const UserRecord& user);
// Another listener's profile: the own record's public fields only (no e-mail address, message
// and invite settings or type lock time).
Json publicProfile(Call& call, const UserRecord& user);
// {isFollowing, outgoingFollowRequest, isBlocked, isBlockedBy, isSelf}
Json viewerRelation(Call& call, const UserRecord& owner, const social::Relation& relation);

}  // namespace velko::records
