#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/sqlite.hpp"

namespace velko {

struct OutboxMessage {
  std::string to;
  std::string kind;  // "verify" or "reset"
  std::optional<std::string> code;
  std::optional<std::string> link;
  std::int64_t createdAt = 0;
};

// Mail that the service would send; kept for the log and the development endpoint.
class OutboxRepo {
 public:
  explicit OutboxRepo(db::Database& db) : db_(db) {}
  void add(const OutboxMessage& message);
  // Newest first.
  std::vector<OutboxMessage> forRecipient(const std::string& to, int limit = 50);

 private:
  db::Database& db_;
};

}  // namespace velko
