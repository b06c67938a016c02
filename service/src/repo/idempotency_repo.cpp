/*
 * Keeps replies per user and key, so that a repeated request can be looked up, and drops them by
 * age.
 */
#include "repo/idempotency_repo.hpp"

namespace velko {

// Returns the stored request hash without comparing it; matching it against the current request is
// left to the caller.
std::optional<StoredReply> IdempotencyRepo::find(const std::string& userId, const std::string& key) {
  auto s = db_.prepare(
      "SELECT request_hash, status, content_type, body, created_at FROM idempotent_replies "
      "WHERE user_id = ? AND key = ?");
  s.bindAll(userId, key);
  if (!s.step()) return std::nullopt;
  return StoredReply{s.text(0), static_cast<int>(s.integer(1)), s.text(2), s.text(3), s.integer(4)};
}

// REPLACE removes a row that conflicts on a unique key, so the later reply wins.
void IdempotencyRepo::store(const std::string& userId, const std::string& key, const StoredReply& r) {
  db_.prepare(
         "INSERT OR REPLACE INTO idempotent_replies (user_id, key, request_hash, status, content_type, body, "
         "created_at) VALUES (?, ?, ?, ?, ?, ?, ?)")
      .bindAll(userId, key, r.requestHash, r.status, r.contentType, r.body, r.createdAt)
      .run();
}

// A reply created exactly at time is kept.
void IdempotencyRepo::forgetBefore(std::int64_t time) {
  db_.prepare("DELETE FROM idempotent_replies WHERE created_at < ?").bindAll(time).run();
}

}  // namespace velko
