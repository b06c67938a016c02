/*
 * Runs the follow graph, follow requests, blocks and profile badges on four tables, mostly with
 * one statement per method. Writes that return bool read the connection's change count straight
 * after their statement, so true means a row was really added or deleted, and no other write may
 * come between the two. The follower, following and friend lists share one private helper, and the
 * two counts share another. Blocking is the operation that crosses tables, reusing the unfollow
 * and withdraw methods.
 */
#include "repo/social_repo.hpp"

namespace velko {

bool SocialRepo::follow(const std::string& followerId, const std::string& followeeId, std::int64_t now) {
  // A repeated follow leaves the existing row alone, including its created_at, so it does not move
  // the person to the top of the newest-first lists. The conflict clause depends on a unique key
  // covering the pair.
  db_.prepare(
         "INSERT INTO follows (follower_id, followee_id, created_at) VALUES (?,?,?) ON CONFLICT DO NOTHING")
      .bindAll(followerId, followeeId, now)
      .run();
  // Zero changes means the follow already existed.
  return db_.changes() > 0;
}

bool SocialRepo::unfollow(const std::string& followerId, const std::string& followeeId) {
  db_.prepare("DELETE FROM follows WHERE follower_id = ? AND followee_id = ?")
      .bindAll(followerId, followeeId)
      .run();
  return db_.changes() > 0;
}

bool SocialRepo::isFollowing(const std::string& followerId, const std::string& followeeId) {
  auto s = db_.prepare("SELECT 1 FROM follows WHERE follower_id = ? AND followee_id = ?");
  s.bindAll(followerId, followeeId);
  return s.step();
}

// Runs a query that takes the user id as its single parameter and returns ids in column 0, in the
// order the SQL gives. The result has no limit and is empty when nothing matches.
std::vector<std::string> SocialRepo::ids(const std::string& sql, const std::string& userId) {
  auto s = db_.prepare(sql);
  s.bindAll(userId);
  std::vector<std::string> rows;
  while (s.step()) rows.push_back(s.text(0));
  return rows;
}

// Expects a COUNT query with one parameter; it always produces a row, so a user without follows
// gets 0.
int SocialRepo::count(const std::string& sql, const std::string& userId) {
  auto s = db_.prepare(sql);
  s.bindAll(userId);
  s.step();
  return static_cast<int>(s.integer(0));
}

std::vector<std::string> SocialRepo::followerIds(const std::string& userId) {
  // Equal times are ordered by id, which keeps the list stable between calls.
  return ids("SELECT follower_id FROM follows WHERE followee_id = ? ORDER BY created_at DESC, follower_id",
             userId);
}

std::vector<std::string> SocialRepo::followingIds(const std::string& userId) {
  return ids("SELECT followee_id FROM follows WHERE follower_id = ? ORDER BY created_at DESC, followee_id",
             userId);
}

int SocialRepo::followerCount(const std::string& userId) {
  return count("SELECT COUNT(*) FROM follows WHERE followee_id = ?", userId);
}

int SocialRepo::followingCount(const std::string& userId) {
  return count("SELECT COUNT(*) FROM follows WHERE follower_id = ?", userId);
}

// Joins each follow of the user to its reverse. If A follows B and C but only B follows A, the row
// A to B finds its partner B to A and yields B, while A to C finds none and drops out. Sorting
// uses f, the user's own follow, not the time of the follow back.
std::vector<std::string> SocialRepo::friendIds(const std::string& userId) {
  return ids(
      "SELECT f.followee_id FROM follows f JOIN follows back ON back.follower_id = f.followee_id"
      " AND back.followee_id = f.follower_id WHERE f.follower_id = ?1 ORDER BY f.created_at DESC, "
      "f.followee_id",
      userId);
}

// Asking again while a row exists changes nothing and returns false, so the first request keeps
// its time and its place in the oldest-first list.
bool SocialRepo::request(const std::string& requesterId, const std::string& targetId, std::int64_t now) {
  db_.prepare(
         "INSERT INTO follow_requests (requester_id, target_id, status, created_at) VALUES (?,?,'pending',?) "
         "ON CONFLICT DO NOTHING")
      .bindAll(requesterId, targetId, now)
      .run();
  return db_.changes() > 0;
}

// Deletes the row whatever its status. A false result means there was no request from this
// requester to this target; the reverse direction is untouched.
bool SocialRepo::withdrawRequest(const std::string& requesterId, const std::string& targetId) {
  db_.prepare("DELETE FROM follow_requests WHERE requester_id = ? AND target_id = ?")
      .bindAll(requesterId, targetId)
      .run();
  return db_.changes() > 0;
}

bool SocialRepo::hasRequest(const std::string& requesterId, const std::string& targetId) {
  auto s = db_.prepare("SELECT 1 FROM follow_requests WHERE requester_id = ? AND target_id = ?");
  s.bindAll(requesterId, targetId);
  return s.step();
}

// Filters by target alone and returns the status with each row. Requests made at the same time are
// ordered by requester id.
std::vector<FollowRequestRow> SocialRepo::requestsTo(const std::string& targetId) {
  auto s = db_.prepare(
      "SELECT requester_id, status, created_at FROM follow_requests WHERE target_id = ? "
      "ORDER BY created_at, requester_id");
  s.bindAll(targetId);
  std::vector<FollowRequestRow> rows;
  while (s.step()) rows.push_back(FollowRequestRow{s.text(0), s.text(1), s.integer(2)});
  return rows;
}

bool SocialRepo::block(const std::string& blockerId, const std::string& blockedId, std::int64_t now) {
  db_.prepare("INSERT INTO blocks (blocker_id, blocked_id, created_at) VALUES (?,?,?) ON CONFLICT DO NOTHING")
      .bindAll(blockerId, blockedId, now)
      .run();
  // Must be read before the loop, because the deletes below replace the change count. Otherwise
  // the result would describe the last withdrawn request instead of the block.
  const bool added = db_.changes() > 0;
  // Covers both directions, as either person may have followed or asked the other. It runs even
  // when the block already existed, so a repeated call still clears leftover follows and requests.
  for (const auto& [a, b] : {std::pair{blockerId, blockedId}, std::pair{blockedId, blockerId}}) {
    unfollow(a, b);
    withdrawRequest(a, b);
  }
  return added;
}

// Removes this direction only. A block set by the other person stays, and the follows that
// blocking ended are not restored.
bool SocialRepo::unblock(const std::string& blockerId, const std::string& blockedId) {
  db_.prepare("DELETE FROM blocks WHERE blocker_id = ? AND blocked_id = ?")
      .bindAll(blockerId, blockedId)
      .run();
  return db_.changes() > 0;
}

bool SocialRepo::hasBlocked(const std::string& blockerId, const std::string& blockedId) {
  auto s = db_.prepare("SELECT 1 FROM blocks WHERE blocker_id = ? AND blocked_id = ?");
  s.bindAll(blockerId, blockedId);
  return s.step();
}

// Replaces the whole set instead of merging: badges missing from the list disappear, and an empty
// list clears the profile.
void SocialRepo::setBadges(const std::string& userId, const std::vector<BadgeRow>& badges) {
  db_.prepare("DELETE FROM profile_badges WHERE user_id = ?").bindAll(userId).run();
  for (const auto& badge : badges)
    db_.prepare(
           "INSERT INTO profile_badges (user_id, badge_id, position, text, color_hex) VALUES (?,?,?,?,?)")
        .bindAll(userId, badge.id, badge.position, badge.text, badge.colorHex)
        .run();
}

// Order comes from the stored position, not from the order in which setBadges inserted the rows.
std::vector<BadgeRow> SocialRepo::badges(const std::string& userId) {
  auto s = db_.prepare(
      "SELECT badge_id, position, text, color_hex FROM profile_badges WHERE user_id = ? ORDER BY position");
  s.bindAll(userId);
  std::vector<BadgeRow> rows;
  while (s.step()) rows.push_back(BadgeRow{s.text(0), static_cast<int>(s.integer(1)), s.text(2), s.text(3)});
  return rows;
}

// Blocks are directed rows, so both directions are looked up; the second query is skipped when the
// first finds one.
bool SocialRepo::blockedEitherWay(const std::string& a, const std::string& b) {
  return hasBlocked(a, b) || hasBlocked(b, a);
}

}  // namespace velko
