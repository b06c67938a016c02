#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "db/sqlite.hpp"

namespace velko {

struct EmailCodeRecord {
  std::int64_t id = 0;
  std::string userId;
  std::string codeHash;
  std::int64_t createdAt = 0;
  std::int64_t expiresAt = 0;
  int attempts = 0;
  bool consumed = false;
};

// Email verification codes, stored as keyed hashes.
class EmailCodeRepo {
 public:
  explicit EmailCodeRepo(db::Database& db) : db_(db) {}
  // Adds a code and retires every earlier open code of the user.
  std::int64_t issue(const std::string& userId, const std::string& codeHash, std::int64_t now,
                     std::int64_t expiresAt);
  std::optional<std::int64_t> lastIssuedAt(const std::string& userId);
  // The newest code of the user that is not consumed, expired or not.
  std::optional<EmailCodeRecord> newestOpen(const std::string& userId);
  // Increments the attempts; returns the new count.
  int recordFailedAttempt(std::int64_t id);
  void consume(std::int64_t id);

 private:
  db::Database& db_;
};

}  // namespace velko
