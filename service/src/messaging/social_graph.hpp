#pragma once
// What messaging asks of the social graph: who follows whom, who blocked whom, and a listener's
// friends (mutual follows). The messaging rules read the graph only through this interface; the
// service answers it from the stored follows and blocks (RepoSocialGraph), tests may give their own.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace velko {

class SocialGraph {
 public:
  virtual ~SocialGraph() = default;
  virtual bool follows(const std::string& followerId, const std::string& followeeId) = 0;
  // True when either listener blocked the other.
  virtual bool blockedEitherWay(const std::string& a, const std::string& b) = 0;
  // The ids of the listeners who follow `userId` and whom `userId` follows.
  virtual std::vector<std::string> friendIds(const std::string& userId) = 0;
};

class EmptySocialGraph : public SocialGraph {
 public:
  bool follows(const std::string&, const std::string&) override { return false; }
  bool blockedEitherWay(const std::string&, const std::string&) override { return false; }
  std::vector<std::string> friendIds(const std::string&) override { return {}; }
};

// The graph the route areas hold on to: it answers from whichever graph was installed last, so a
// graph can be swapped in (tests give their own) after the routes were built.
class ReplaceableSocialGraph : public SocialGraph {
 public:
  explicit ReplaceableSocialGraph(std::unique_ptr<SocialGraph> graph) : graph_(std::move(graph)) {}

  void replace(std::unique_ptr<SocialGraph> graph) { graph_ = std::move(graph); }

  bool follows(const std::string& followerId, const std::string& followeeId) override {
    return graph_->follows(followerId, followeeId);
  }
  bool blockedEitherWay(const std::string& a, const std::string& b) override {
    return graph_->blockedEitherWay(a, b);
  }
  std::vector<std::string> friendIds(const std::string& userId) override { return graph_->friendIds(userId); }

 private:
  std::unique_ptr<SocialGraph> graph_;
};

}  // namespace velko
