#pragma once
// Comments on tracks and posts in two-level threads: top-level comments, and replies filed under
// one top-level comment (a reply to a reply names the person answered). Likes per listener.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/sqlite.hpp"

namespace velko {

enum class CommentTarget { Track, Post };
const char* commentTargetName(CommentTarget target);

struct CommentRecord {
  std::string id;
  CommentTarget targetType = CommentTarget::Track;
  std::string targetId;
  std::string authorId;
  std::optional<std::string> parentId;       // none on top-level comments
  std::optional<std::string> replyToUserId;  // set on a reply to a reply
  std::string kind = "text";                 // text, gif or track
  std::string text;
  std::optional<std::string> gifKey;
  std::optional<std::string> sharedTrackId;
  bool isPinned = false;
  bool isHidden = false;
  std::int64_t createdAt = 0;
};

// Where a page starts: after this comment in the list's order.
struct CommentPosition {
  bool isPinned = false;
  std::int64_t createdAt = 0;
  std::string id;
};

// Which comments a reader may see: every one, or all but the hidden ones.
enum class HiddenComments { Shown, Left };

class CommentRepo {
 public:
  explicit CommentRepo(db::Database& db) : db_(db) {}

  void insert(const CommentRecord& comment);
  std::optional<CommentRecord> find(const std::string& id);

  // Top-level comments of a target, pinned first, then newest first (ties by id, descending).
  std::vector<CommentRecord> topLevel(CommentTarget target, const std::string& targetId,
                                      HiddenComments hidden, const std::optional<CommentPosition>& after,
                                      int limit);
  // Replies under a top-level comment, oldest first (ties by id).
  std::vector<CommentRecord> replies(const std::string& parentId, HiddenComments hidden,
                                     const std::optional<CommentPosition>& after, int limit);
  int replyCount(const std::string& parentId, HiddenComments hidden);

  void setPinned(const std::string& id, bool pinned);
  void setHidden(const std::string& id, bool hidden);
  // Removes the comment; a top-level comment takes its replies and every like with it.
  void remove(const std::string& id);

  void like(const std::string& commentId, const std::string& userId, std::int64_t at);
  void unlike(const std::string& commentId, const std::string& userId);
  bool isLiked(const std::string& commentId, const std::string& userId);
  int likeCount(const std::string& commentId);
  int count();

 private:
  db::Database& db_;
};

}  // namespace velko
