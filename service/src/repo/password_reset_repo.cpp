/*
 * Stores password reset token hashes with their times and answers when, and how often, a user was
 * issued one.
 */
#include "repo/password_reset_repo.hpp"

namespace velko {

void PasswordResetRepo::issue(const std::string& tokenHash, const std::string& userId, std::int64_t now,
                              std::int64_t expiresAt) {
  db_.prepare("INSERT INTO password_resets (token_hash, user_id, created_at, expires_at) VALUES (?,?,?,?)")
      .bindAll(tokenHash, userId, now, expiresAt)
      .run();
}

std::optional<std::int64_t> PasswordResetRepo::lastIssuedAt(const std::string& userId) {
  auto s = db_.prepare("SELECT MAX(created_at) FROM password_resets WHERE user_id = ?");
  s.bindAll(userId);
  if (!s.step()) return std::nullopt;
  // MAX over no rows still yields one row holding NULL, so a user without resets gets nullopt from
  // here.
  return s.optionalInteger(0);
}

int PasswordResetRepo::countForUser(const std::string& userId) {
  // Expired rows count too.
  auto s = db_.prepare("SELECT COUNT(*) FROM password_resets WHERE user_id = ?");
  s.bindAll(userId);
  s.step();
  return static_cast<int>(s.integer(0));
}

}  // namespace velko
