#pragma once
// The social graph between listeners: follows, pending follow requests to private accounts,
// blocks, and the badges shown on a profile. Every write is idempotent.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/sqlite.hpp"

namespace velko {

struct FollowRequestRow {
  std::string requesterId;
  std::string status;
  std::int64_t createdAt = 0;
};

struct BadgeRow {
  std::string id;
  int position = 0;
  std::string text;
  std::string colorHex;
};

class SocialRepo {
 public:
  explicit SocialRepo(db::Database& db) : db_(db) {}

  bool follow(const std::string& followerId, const std::string& followeeId, std::int64_t now);
  bool unfollow(const std::string& followerId, const std::string& followeeId);
  bool isFollowing(const std::string& followerId, const std::string& followeeId);
  // Ids of the people following / followed by the user, newest first.
  std::vector<std::string> followerIds(const std::string& userId);
  std::vector<std::string> followingIds(const std::string& userId);
  int followerCount(const std::string& userId);
  int followingCount(const std::string& userId);
  // Friends: the people who follow the user and whom the user follows, newest follow of the user first.
  std::vector<std::string> friendIds(const std::string& userId);

  bool request(const std::string& requesterId, const std::string& targetId, std::int64_t now);
  bool withdrawRequest(const std::string& requesterId, const std::string& targetId);
  bool hasRequest(const std::string& requesterId, const std::string& targetId);
  // Pending requests to the user, oldest first.
  std::vector<FollowRequestRow> requestsTo(const std::string& targetId);

  // Blocking ends follows and pending requests in both directions.
  bool block(const std::string& blockerId, const std::string& blockedId, std::int64_t now);
  bool unblock(const std::string& blockerId, const std::string& blockedId);
  bool hasBlocked(const std::string& blockerId, const std::string& blockedId);
  bool blockedEitherWay(const std::string& a, const std::string& b);

  void setBadges(const std::string& userId, const std::vector<BadgeRow>& badges);
  std::vector<BadgeRow> badges(const std::string& userId);

 private:
  std::vector<std::string> ids(const std::string& sql, const std::string& userId);
  int count(const std::string& sql, const std::string& userId);
  db::Database& db_;
};

}  // namespace velko
