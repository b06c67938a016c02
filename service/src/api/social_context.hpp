#pragma once
// The profile a request names by `{username}`, with the caller's relation to it, and the
// guards that turn the access rules into refusals.
#include <string>

#include "api/app.hpp"
#include "api/social_access.hpp"

namespace velko {

struct ProfileTarget {
  UserRecord user;
  social::Relation relation;
};

social::Relation relationBetween(App& app, const UserRecord& viewer, const UserRecord& owner);
// 404 for an unknown name, 403 for a profile hidden from the caller by a block.
ProfileTarget visibleProfile(Call& call);
// As visibleProfile, and 403 unless the caller may see the profile's posts, music and lists.
ProfileTarget profileWithContent(Call& call);

}  // namespace velko
