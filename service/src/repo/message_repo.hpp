#pragma once
// Messages of conversations. `seq` is the service's own order of arrival, used for paging and
// read positions; `id` is the public id. A sender's client id is unique per conversation, so a
// send that is repeated returns the message already stored.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/sqlite.hpp"

namespace velko {

struct MessageRecord {
  std::int64_t seq = 0;  // set by insert
  std::string id;
  std::string conversationId;
  std::string senderId;
  std::optional<std::string> clientId;
  std::string kind;
  std::string text;
  std::optional<std::string> targetId;  // the shared item of share messages
  std::string caption;
  std::int64_t createdAt = 0;
};

class MessageRepo {
 public:
  explicit MessageRepo(db::Database& db) : db_(db) {}

  // Stores the message and fills in its seq.
  void insert(MessageRecord& message);
  std::optional<MessageRecord> find(const std::string& id);
  std::optional<MessageRecord> byClientId(const std::string& conversationId, const std::string& senderId,
                                          const std::string& clientId);
  // Newest first, before `beforeSeq` when given.
  std::vector<MessageRecord> page(const std::string& conversationId, std::optional<std::int64_t> beforeSeq,
                                  int limit);
  std::optional<MessageRecord> newest(const std::string& conversationId);

 private:
  db::Database& db_;
};

}  // namespace velko
