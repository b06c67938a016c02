/*
 * Answers follow, block and friend questions from two public sets of directed edges, which a test
 * fills directly and may change between calls.
 */
#pragma once
// A social graph the tests set up by hand.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "messaging/social_graph.hpp"

namespace velko::test {

class FakeSocialGraph : public SocialGraph {
 public:
  std::set<std::pair<std::string, std::string>> followEdges;  // {follower, followee}
  std::set<std::pair<std::string, std::string>> blockEdges;   // {blocker, blocked}

  bool follows(const std::string& follower, const std::string& followee) override {
    return followEdges.count({follower, followee}) > 0;
  }
  bool blockedEitherWay(const std::string& a, const std::string& b) override {
    return blockEdges.count({a, b}) > 0 || blockEdges.count({b, a}) > 0;
  }
  std::vector<std::string> friendIds(const std::string& userId) override {
    std::vector<std::string> ids;
    // Friends follow each other: with {a, b} and {b, a} present, friendIds(a) holds b, with only
    // one of them it does not.
    for (const auto& [follower, followee] : followEdges)
      if (follower == userId && follows(followee, userId)) ids.push_back(followee);
    return ids;
  }
};

}  // namespace velko::test
