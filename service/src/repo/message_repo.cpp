/*
 * Writes and reads conversation messages, one row per message. Each query starts from the same
 * SELECT prefix and turns rows into records through readMessage. Ordering and paging rest on seq,
 * which the database assigns on insert.
 */
#include "repo/message_repo.hpp"

namespace velko {

namespace {
// Holds the whole SELECT up to the table name; the trailing space lets callers append "WHERE"
// directly.
constexpr const char* kColumns =
    "SELECT seq, id, conversation_id, sender_id, client_id, kind, text, target_id, caption, created_at "
    "FROM messages ";

MessageRecord readMessage(const db::Statement& s) {
  return MessageRecord{s.integer(0), s.text(1), s.text(2),         s.text(3), s.optionalText(4),
                       s.text(5),    s.text(6), s.optionalText(7), s.text(8), s.integer(9)};
}

std::optional<MessageRecord> first(db::Statement& s) {
  if (!s.step()) return std::nullopt;
  return readMessage(s);
}
}  // namespace

void MessageRepo::insert(MessageRecord& m) {
  db_.prepare(
         "INSERT INTO messages (id, conversation_id, sender_id, client_id, kind, text, target_id, caption, "
         "created_at) VALUES (?,?,?,?,?,?,?,?,?)")
      .bindAll(m.id, m.conversationId, m.senderId, m.clientId, m.kind, m.text, m.targetId, m.caption,
               m.createdAt)
      .run();
  // seq is not among the inserted columns, so it is read back here, before another insert on this
  // connection can change the last row id.
  m.seq = db_.lastInsertRowId();
}

std::optional<MessageRecord> MessageRepo::find(const std::string& id) {
  auto s = db_.prepare(std::string(kColumns) + "WHERE id = ?");
  s.bindAll(id);
  return first(s);
}

// Rows stored without a client id have NULL there and never satisfy the equality, so they cannot
// be returned.
std::optional<MessageRecord> MessageRepo::byClientId(const std::string& conversationId,
                                                     const std::string& senderId,
                                                     const std::string& clientId) {
  auto s =
      db_.prepare(std::string(kColumns) + "WHERE conversation_id = ? AND sender_id = ? AND client_id = ?");
  s.bindAll(conversationId, senderId, clientId);
  return first(s);
}

std::vector<MessageRecord> MessageRepo::page(const std::string& conversationId,
                                             std::optional<std::int64_t> beforeSeq, int limit) {
  auto s = db_.prepare(std::string(kColumns) +
                       "WHERE conversation_id = ? AND (? IS NULL OR seq < ?) ORDER BY seq DESC LIMIT ?");
  // beforeSeq is bound twice, once per placeholder; nullopt makes the IS NULL test true and starts
  // at the newest message. With seqs 1 to 5, beforeSeq 4 and limit 2, the page is 3, 2.
  s.bindAll(conversationId, beforeSeq, beforeSeq, limit);
  std::vector<MessageRecord> rows;
  while (s.step()) rows.push_back(readMessage(s));
  return rows;
}

std::optional<MessageRecord> MessageRepo::newest(const std::string& conversationId) {
  auto s = db_.prepare(std::string(kColumns) + "WHERE conversation_id = ? ORDER BY seq DESC LIMIT 1");
  s.bindAll(conversationId);
  return first(s);
}

}  // namespace velko
