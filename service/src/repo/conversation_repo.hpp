#pragma once
// Conversations and their members. A direct conversation is unique per pair of listeners (its
// dm_key holds both ids in order); a group keeps members who left, with the time they left, so
// that their old messages still name them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/sqlite.hpp"

namespace velko {

inline constexpr const char* kDirectConversation = "dm";
inline constexpr const char* kGroupConversation = "group";

struct ConversationRecord {
  std::string id;
  std::string kind;  // kDirectConversation or kGroupConversation
  std::string title;
  std::optional<std::string> dmKey;
  std::optional<std::string> createdBy;
  std::int64_t createdAt = 0;
  std::optional<std::int64_t> lastMessageAt;
};

struct MemberRecord {
  std::string conversationId;
  std::string userId;
  std::int64_t joinedAt = 0;
  std::optional<std::int64_t> leftAt;
  std::optional<std::int64_t> lastReadSeq;
  std::optional<std::string> lastReadMessageId;
  std::optional<std::int64_t> lastReadAt;
  bool active() const { return !leftAt.has_value(); }
};

// The key that makes a direct conversation unique for a pair, whichever side starts it.
std::string directKey(const std::string& a, const std::string& b);

class ConversationRepo {
 public:
  explicit ConversationRepo(db::Database& db) : db_(db) {}

  void insert(const ConversationRecord& conversation);
  std::optional<ConversationRecord> find(const std::string& id);
  std::optional<ConversationRecord> findDirect(const std::string& a, const std::string& b);
  void setLastMessageAt(const std::string& id, std::int64_t at);

  // Adds the member, or brings back one who left (their read position is kept).
  void addMember(const std::string& conversationId, const std::string& userId, std::int64_t at);
  void markLeft(const std::string& conversationId, const std::string& userId, std::int64_t at);
  std::optional<MemberRecord> member(const std::string& conversationId, const std::string& userId);
  // Members who have not left, in the order they joined.
  std::vector<MemberRecord> activeMembers(const std::string& conversationId);
  std::vector<std::string> activeMemberIds(const std::string& conversationId);
  // Moves the read position forward only; false when the position held is at or after `seq`.
  bool advanceRead(const std::string& conversationId, const std::string& userId, std::int64_t seq,
                   const std::string& messageId, std::int64_t at);

  // The conversations the listener is an active member of, newest activity first.
  std::vector<ConversationRecord> forMember(const std::string& userId);

 private:
  db::Database& db_;
};

}  // namespace velko
