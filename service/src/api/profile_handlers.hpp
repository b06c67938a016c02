#pragma once
#include "api/call.hpp"
#include "api/profile_records.hpp"
#include "api/social_context.hpp"
#include "core/time_format.hpp"
#include "db/sqlite.hpp"
#include "repo/social_repo.hpp"
#include "repo/user_repo.hpp"

namespace velko {

struct SocialArea {
  db::Database& db;
  UserRepo& users;
  SocialRepo& social;
  const records::ProfileViews& profileViews;
  Clock clock;

  ProfileLookup lookup() const { return {users, social}; }
};

// Another listener's profile with the viewer relation; follow, unfollow, block and unblock.
void addProfileRoutes(Routes& routes, const SocialArea& area);
// Follower and following lists, and the follow requests a private account answers.
void addConnectionRoutes(Routes& routes, const SocialArea& area);

}  // namespace velko
