/*
 * Holds the email codes of each user as hashes and tracks their use. issue() closes earlier codes
 * and stores a new one; newestOpen() fetches it, and its id then goes to recordFailedAttempt() or
 * consume(). Comparing hashes, expiry and attempt limits is left to the caller.
 */
#include "repo/email_code_repo.hpp"

namespace velko {

std::int64_t EmailCodeRepo::issue(const std::string& userId, const std::string& codeHash, std::int64_t now,
                                  std::int64_t expiresAt) {
  // Has to run before the insert, or it would close the new code as well.
  db_.prepare("UPDATE email_codes SET consumed = 1 WHERE user_id = ? AND consumed = 0").bindAll(userId).run();
  db_.prepare("INSERT INTO email_codes (user_id, code_hash, created_at, expires_at) VALUES (?,?,?,?)")
      .bindAll(userId, codeHash, now, expiresAt)
      .run();
  return db_.lastInsertRowId();
}

std::optional<std::int64_t> EmailCodeRepo::lastIssuedAt(const std::string& userId) {
  // Consumed codes count too. MAX over no rows yields a single NULL, which becomes an empty
  // result.
  auto s = db_.prepare("SELECT MAX(created_at) FROM email_codes WHERE user_id = ?");
  s.bindAll(userId);
  if (!s.step()) return std::nullopt;
  return s.optionalInteger(0);
}

std::optional<EmailCodeRecord> EmailCodeRepo::newestOpen(const std::string& userId) {
  // Ordering by id separates codes issued at the same time. Expired codes are returned as well.
  auto s = db_.prepare(
      "SELECT id, user_id, code_hash, created_at, expires_at, attempts, consumed FROM email_codes "
      "WHERE user_id = ? AND consumed = 0 ORDER BY id DESC LIMIT 1");
  s.bindAll(userId);
  if (!s.step()) return std::nullopt;
  return EmailCodeRecord{s.integer(0),     s.text(1),    s.text(2),
                         s.integer(3),     s.integer(4), static_cast<int>(s.integer(5)),
                         s.integer(6) != 0};
}

int EmailCodeRepo::recordFailedAttempt(std::int64_t id) {
  db_.prepare("UPDATE email_codes SET attempts = attempts + 1 WHERE id = ?").bindAll(id).run();
  auto s = db_.prepare("SELECT attempts FROM email_codes WHERE id = ?");
  s.bindAll(id);
  return s.step() ? static_cast<int>(s.integer(0)) : 0;
}

void EmailCodeRepo::consume(std::int64_t id) {
  db_.prepare("UPDATE email_codes SET consumed = 1 WHERE id = ?").bindAll(id).run();
}

}  // namespace velko
