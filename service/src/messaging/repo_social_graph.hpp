#pragma once
// The social graph messaging reads, answered from the stored follows and blocks.
#include <string>
#include <vector>

#include "messaging/social_graph.hpp"
#include "repo/social_repo.hpp"

namespace velko {

class RepoSocialGraph : public SocialGraph {
 public:
  explicit RepoSocialGraph(SocialRepo& social) : social_(social) {}

  bool follows(const std::string& followerId, const std::string& followeeId) override {
    return social_.isFollowing(followerId, followeeId);
  }
  bool blockedEitherWay(const std::string& a, const std::string& b) override {
    return social_.blockedEitherWay(a, b);
  }
  std::vector<std::string> friendIds(const std::string& userId) override { return social_.friendIds(userId); }

 private:
  SocialRepo& social_;
};

}  // namespace velko
