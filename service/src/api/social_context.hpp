#pragma once
// The profile a request names by `{username}`, with the caller's relation to it, and the
// guards that turn the access rules into refusals.
#include <optional>
#include <string>

#include "api/call.hpp"
#include "api/social_access.hpp"
#include "repo/social_repo.hpp"
#include "repo/user_repo.hpp"

namespace velko {

// What the guards read: the listeners and the graph between them.
struct ProfileLookup {
  UserRepo& users;
  SocialRepo& social;
};

struct ProfileTarget {
  UserRecord user;
  social::Relation relation;
};

social::Relation relationBetween(SocialRepo& social, const UserRecord& viewer, const UserRecord& owner);
// The same for a viewer who may be signed out (none): a stranger to every owner.
social::Relation relationFor(SocialRepo& social, const std::optional<UserRecord>& viewer,
                             const UserRecord& owner);
// Whether the viewer (none when signed out) may see what the owner with this id made: posts,
// music, playlists (social::canSeeContent). An owner who is gone has nothing left to hide.
bool canSeeContentOf(const ProfileLookup& lookup, const std::optional<UserRecord>& viewer,
                     const std::string& ownerId);
// 404 for an unknown name, 403 for a profile hidden from the caller by a block.
ProfileTarget visibleProfile(const ProfileLookup& lookup, Call& call);
// As visibleProfile, and 403 unless the caller may see the profile's posts, music and lists.
ProfileTarget profileWithContent(const ProfileLookup& lookup, Call& call);

}  // namespace velko
