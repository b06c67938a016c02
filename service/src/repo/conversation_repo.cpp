/*
 * Keeps conversations, their members and how far each member has read. Membership is a row per
 * conversation and user that outlives leaving: markLeft stamps it, addMember clears the stamp, and
 * the active lists filter on it. A direct conversation is found by a key built from both user ids,
 * so the record given to insert() must carry the key that directKey makes, or findDirect will miss
 * it.
 */
#include "repo/conversation_repo.hpp"

namespace velko {

namespace {
// Each query using this list must alias conversations as c. The order must match the fields of
// ConversationRecord, which readConversation fills by position.
constexpr const char* kConversationColumns =
    "c.id, c.kind, c.title, c.dm_key, c.created_by, c.created_at, c.last_message_at";
constexpr const char* kMemberColumns =
    "conversation_id, user_id, joined_at, left_at, last_read_seq, last_read_message_id, last_read_at";

ConversationRecord readConversation(const db::Statement& s) {
  return ConversationRecord{s.text(0),         s.text(1),    s.text(2),           s.optionalText(3),
                            s.optionalText(4), s.integer(5), s.optionalInteger(6)};
}

MemberRecord readMember(const db::Statement& s) {
  return MemberRecord{
      s.text(0),         s.text(1),           s.integer(2), s.optionalInteger(3), s.optionalInteger(4),
      s.optionalText(5), s.optionalInteger(6)};
}
}  // namespace

std::string directKey(const std::string& a, const std::string& b) {
  // Sorting the ids makes the key independent of who starts: ("u7", "u2") and ("u2", "u7") both
  // give "u2|u7".
  return a < b ? a + "|" + b : b + "|" + a;
}

void ConversationRepo::insert(const ConversationRecord& c) {
  db_.prepare(
         "INSERT INTO conversations (id, kind, title, dm_key, created_by, created_at, last_message_at) "
         "VALUES (?,?,?,?,?,?,?)")
      .bindAll(c.id, c.kind, c.title, c.dmKey, c.createdBy, c.createdAt, c.lastMessageAt)
      .run();
}

std::optional<ConversationRecord> ConversationRepo::find(const std::string& id) {
  auto s =
      db_.prepare(std::string("SELECT ") + kConversationColumns + " FROM conversations c WHERE c.id = ?");
  s.bindAll(id);
  if (!s.step()) return std::nullopt;
  return readConversation(s);
}

std::optional<ConversationRecord> ConversationRepo::findDirect(const std::string& a, const std::string& b) {
  auto s =
      db_.prepare(std::string("SELECT ") + kConversationColumns + " FROM conversations c WHERE c.dm_key = ?");
  s.bindAll(directKey(a, b));
  if (!s.step()) return std::nullopt;
  return readConversation(s);
}

void ConversationRepo::setLastMessageAt(const std::string& id, std::int64_t at) {
  db_.prepare("UPDATE conversations SET last_message_at = ? WHERE id = ?").bindAll(at, id).run();
}

void ConversationRepo::addMember(const std::string& conversationId, const std::string& userId,
                                 std::int64_t at) {
  // The final WHERE limits the update to members who left, so adding an active one changes
  // nothing. Someone who joined at 100, left at 200 and is added at 300 gets joined_at 300 and no
  // left_at; a further add at 400 has no effect. The read columns are not in the SET list, which
  // is why the position survives.
  db_.prepare(
         "INSERT INTO conversation_members (conversation_id, user_id, joined_at) VALUES (?,?,?) "
         "ON CONFLICT (conversation_id, user_id) DO UPDATE SET left_at = NULL, joined_at = "
         "excluded.joined_at "
         "WHERE left_at IS NOT NULL")
      .bindAll(conversationId, userId, at)
      .run();
}

void ConversationRepo::markLeft(const std::string& conversationId, const std::string& userId,
                                std::int64_t at) {
  db_.prepare("UPDATE conversation_members SET left_at = ? WHERE conversation_id = ? AND user_id = ?")
      .bindAll(at, conversationId, userId)
      .run();
}

// Also returns members who have left, so callers that need a current member must check active().
std::optional<MemberRecord> ConversationRepo::member(const std::string& conversationId,
                                                     const std::string& userId) {
  auto s = db_.prepare(std::string("SELECT ") + kMemberColumns +
                       " FROM conversation_members WHERE conversation_id = ? AND user_id = ?");
  s.bindAll(conversationId, userId);
  if (!s.step()) return std::nullopt;
  return readMember(s);
}

// A returning member sorts by the new joined_at, not by the first one.
std::vector<MemberRecord> ConversationRepo::activeMembers(const std::string& conversationId) {
  auto s = db_.prepare(std::string("SELECT ") + kMemberColumns +
                       " FROM conversation_members WHERE conversation_id = ? AND left_at IS NULL "
                       "ORDER BY joined_at, user_id");
  s.bindAll(conversationId);
  std::vector<MemberRecord> members;
  while (s.step()) members.push_back(readMember(s));
  return members;
}

std::vector<std::string> ConversationRepo::activeMemberIds(const std::string& conversationId) {
  std::vector<std::string> ids;
  for (const auto& m : activeMembers(conversationId)) ids.push_back(m.userId);
  return ids;
}

bool ConversationRepo::advanceRead(const std::string& conversationId, const std::string& userId,
                                   std::int64_t seq, const std::string& messageId, std::int64_t at) {
  // The comparison sits inside the UPDATE, so no other write can slip between check and change.
  // NULL needs its own test, since NULL < ? is never true. With 10 held, 8 and 10 are refused and
  // 12 is stored.
  db_.prepare(
         "UPDATE conversation_members SET last_read_seq = ?, last_read_message_id = ?, last_read_at = ? "
         "WHERE conversation_id = ? AND user_id = ? AND (last_read_seq IS NULL OR last_read_seq < ?)")
      .bindAll(seq, messageId, at, conversationId, userId, seq)
      .run();
  // Must follow the UPDATE directly, as it reports the latest change on the connection. It is also
  // false when no such member exists.
  return db_.changes() > 0;
}

std::vector<ConversationRecord> ConversationRepo::forMember(const std::string& userId) {
  // A conversation without messages sorts by its creation time: one created at 500 comes before
  // one whose last message was at 400.
  auto s = db_.prepare(std::string("SELECT ") + kConversationColumns +
                       " FROM conversations c JOIN conversation_members m ON m.conversation_id = c.id "
                       "WHERE m.user_id = ? AND m.left_at IS NULL "
                       "ORDER BY COALESCE(c.last_message_at, c.created_at) DESC, c.id");
  s.bindAll(userId);
  std::vector<ConversationRecord> rows;
  while (s.step()) rows.push_back(readConversation(s));
  return rows;
}

}  // namespace velko
