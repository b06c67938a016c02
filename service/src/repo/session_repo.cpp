/*
 * Stores sign-in sessions under a token hash that the caller has already computed. Expiry is
 * judged when userFor reads a row, against the time passed in, while the remove methods delete
 * rows whatever their expiry.
 */
#include "repo/session_repo.hpp"

namespace velko {

void SessionRepo::create(const std::string& tokenHash, const std::string& userId, std::int64_t now,
                         std::int64_t expiresAt) {
  db_.prepare("INSERT INTO sessions (token_hash, user_id, created_at, expires_at) VALUES (?,?,?,?)")
      .bindAll(tokenHash, userId, now, expiresAt)
      .run();
}

std::optional<std::string> SessionRepo::userFor(const std::string& tokenHash, std::int64_t now) {
  // The end time is exclusive: a session with expires_at 1000 is found at 999 but not at 1000. An
  // expired session and an unknown hash both give nullopt.
  auto s = db_.prepare("SELECT user_id FROM sessions WHERE token_hash = ? AND expires_at > ?");
  s.bindAll(tokenHash, now);
  if (!s.step()) return std::nullopt;
  return s.text(0);
}

void SessionRepo::remove(const std::string& tokenHash) {
  db_.prepare("DELETE FROM sessions WHERE token_hash = ?").bindAll(tokenHash).run();
}

void SessionRepo::removeForUser(const std::string& userId) {
  db_.prepare("DELETE FROM sessions WHERE user_id = ?").bindAll(userId).run();
}

int SessionRepo::countForUser(const std::string& userId) {
  // Counts stored rows without looking at expires_at, so an expired row still counts until it is
  // deleted.
  auto s = db_.prepare("SELECT COUNT(*) FROM sessions WHERE user_id = ?");
  s.bindAll(userId);
  s.step();
  return static_cast<int>(s.integer(0));
}

}  // namespace velko
