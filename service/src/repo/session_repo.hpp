#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "db/sqlite.hpp"

namespace velko {

// Sign-in sessions, keyed by the hash of the cookie token (the token itself is never stored).
class SessionRepo {
 public:
  explicit SessionRepo(db::Database& db) : db_(db) {}
  void create(const std::string& tokenHash, const std::string& userId, std::int64_t now,
              std::int64_t expiresAt);
  // The user of a live session.
  std::optional<std::string> userFor(const std::string& tokenHash, std::int64_t now);
  void remove(const std::string& tokenHash);
  void removeForUser(const std::string& userId);
  int countForUser(const std::string& userId);

 private:
  db::Database& db_;
};

}  // namespace velko
