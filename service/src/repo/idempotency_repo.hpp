#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "db/sqlite.hpp"

namespace velko {

// The first answer to an action that a listener named with an idempotency key.
struct StoredReply {
  std::string requestHash;  // what the key was first used for: method, path and body
  int status = 200;
  std::string contentType;
  std::string body;
  std::int64_t createdAt = 0;
};

class IdempotencyRepo {
 public:
  explicit IdempotencyRepo(db::Database& db) : db_(db) {}
  std::optional<StoredReply> find(const std::string& userId, const std::string& key);
  void store(const std::string& userId, const std::string& key, const StoredReply& reply);
  void forgetBefore(std::int64_t time);

 private:
  db::Database& db_;
};

}  // namespace velko
