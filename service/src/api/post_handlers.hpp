#pragma once
#include "api/call.hpp"
#include "api/post_records.hpp"
#include "core/time_format.hpp"
#include "repo/post_repo.hpp"
#include "repo/user_repo.hpp"

namespace velko {

struct PostArea {
  PostRepo& posts;
  UserRepo& users;
  const records::PostViews& postViews;
  Clock clock;
};

// One post: detail, likes, reposts, deletion, shares and the lists of who liked or reposted it.
void addPostRoutes(Routes& routes, const PostArea& area);
// The home feed, impressions, and the post lists of a profile.
void addFeedRoutes(Routes& routes, const PostArea& area);

}  // namespace velko
