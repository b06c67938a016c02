/*
 * Declares the store for password reset tokens, which works on a database it refers to but does
 * not own.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "db/sqlite.hpp"

namespace velko {

// Password reset tokens, stored as hashes.
class PasswordResetRepo {
 public:
  explicit PasswordResetRepo(db::Database& db) : db_(db) {}
  void issue(const std::string& tokenHash, const std::string& userId, std::int64_t now,
             std::int64_t expiresAt);
  std::optional<std::int64_t> lastIssuedAt(const std::string& userId);
  int countForUser(const std::string& userId);

 private:
  // Held by reference, so the database must outlive the repository.
  db::Database& db_;
};

}  // namespace velko
