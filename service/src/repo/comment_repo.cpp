/*
 * Stores comments and their likes, with one SQL statement behind each operation. Rows are written
 * and read through one shared column list, and readComment turns each row back into a record. Both
 * list methods page by comparing a row's sort values with those of the last comment seen, so a
 * cursor is useful only with the order that produced it. Updates and deletes that match no row
 * pass without a report.
 */
#include "repo/comment_repo.hpp"

namespace velko {

namespace {
// The order here is a contract: insert() binds its values in this order and readComment fetches by
// index, so a new or moved column must change in all three places.
constexpr const char* kColumns =
    "id, target_type, target_id, author_id, parent_id, reply_to_user_id, kind, text, gif_key, "
    "shared_track_id, is_pinned, is_hidden, created_at";

CommentRecord readComment(const db::Statement& s) {
  CommentRecord c;
  c.id = s.text(0);
  // Any stored value other than "post" reads as a track, the counterpart of commentTargetName.
  c.targetType = s.text(1) == "post" ? CommentTarget::Post : CommentTarget::Track;
  c.targetId = s.text(2);
  c.authorId = s.text(3);
  c.parentId = s.optionalText(4);
  c.replyToUserId = s.optionalText(5);
  c.kind = s.text(6);
  c.text = s.text(7);
  c.gifKey = s.optionalText(8);
  c.sharedTrackId = s.optionalText(9);
  c.isPinned = s.integer(10) != 0;
  c.isHidden = s.integer(11) != 0;
  c.createdAt = s.integer(12);
  return c;
}

std::vector<CommentRecord> readAll(db::Statement& s) {
  std::vector<CommentRecord> rows;
  while (s.step()) rows.push_back(readComment(s));
  return rows;
}

// 1 when hidden comments are left out, for the "?n = 0 OR is_hidden = 0" condition.
int leavesHidden(HiddenComments hidden) { return hidden == HiddenComments::Left ? 1 : 0; }
}  // namespace

const char* commentTargetName(CommentTarget target) {
  return target == CommentTarget::Post ? "post" : "track";
}

void CommentRepo::insert(const CommentRecord& c) {
  db_.prepare(std::string("INSERT INTO comments (") + kColumns + ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)")
      .bindAll(c.id, commentTargetName(c.targetType), c.targetId, c.authorId, c.parentId, c.replyToUserId,
               c.kind, c.text, c.gifKey, c.sharedTrackId, c.isPinned, c.isHidden, c.createdAt)
      .run();
}

std::optional<CommentRecord> CommentRepo::find(const std::string& id) {
  auto s = db_.prepare(std::string("SELECT ") + kColumns + " FROM comments WHERE id = ?");
  s.bindAll(id);
  if (!s.step()) return std::nullopt;
  return readComment(s);
}

std::vector<CommentRecord> CommentRepo::topLevel(CommentTarget target, const std::string& targetId,
                                                 HiddenComments hidden,
                                                 const std::optional<CommentPosition>& after, int limit) {
  // Keyset paging in the list's own order: a comment added meanwhile sorts before the cursor
  // (it is newer), so later pages neither skip nor repeat anything.
  auto s = db_.prepare(std::string("SELECT ") + kColumns +
                       " FROM comments WHERE target_type = ?1 AND target_id = ?2 AND parent_id IS NULL"
                       " AND (?3 = 0 OR is_hidden = 0)"
                       " AND (?4 = 0 OR (is_pinned, created_at, id) < (?5, ?6, ?7))"
                       " ORDER BY is_pinned DESC, created_at DESC, id DESC LIMIT ?8");
  // The sort values are bound even without a cursor, but ?4 = 0 makes the query ignore them. One
  // row comparison with < suffices because all three sort columns descend: after (0, 500, "m"),
  // the row (0, 500, "k") follows, while a pinned (1, 10, "z") counts as already passed.
  s.bindAll(commentTargetName(target), targetId, leavesHidden(hidden), after ? 1 : 0,
            after ? after->isPinned : false, after ? after->createdAt : 0, after ? after->id : "", limit);
  return readAll(s);
}

std::vector<CommentRecord> CommentRepo::replies(const std::string& parentId, HiddenComments hidden,
                                                const std::optional<CommentPosition>& after, int limit) {
  // The order ascends here, so the comparison is > and a reply with a later time turns up on a
  // later page. Pinning plays no part, and the cursor's isPinned is ignored.
  auto s = db_.prepare(std::string("SELECT ") + kColumns +
                       " FROM comments WHERE parent_id = ?1 AND (?2 = 0 OR is_hidden = 0)"
                       " AND (?3 = 0 OR (created_at, id) > (?4, ?5))"
                       " ORDER BY created_at, id LIMIT ?6");
  s.bindAll(parentId, leavesHidden(hidden), after ? 1 : 0, after ? after->createdAt : 0,
            after ? after->id : "", limit);
  return readAll(s);
}

// Uses the same hidden filter as replies(), so with equal arguments the count agrees with the full
// list.
int CommentRepo::replyCount(const std::string& parentId, HiddenComments hidden) {
  auto s = db_.prepare("SELECT COUNT(*) FROM comments WHERE parent_id = ?1 AND (?2 = 0 OR is_hidden = 0)");
  s.bindAll(parentId, leavesHidden(hidden));
  // COUNT(*) without GROUP BY yields one row even when nothing matches, so an unknown parent gives
  // 0.
  s.step();
  return static_cast<int>(s.integer(0));
}

void CommentRepo::setPinned(const std::string& id, bool pinned) {
  db_.prepare("UPDATE comments SET is_pinned = ? WHERE id = ?").bindAll(pinned, id).run();
}

void CommentRepo::setHidden(const std::string& id, bool hidden) {
  db_.prepare("UPDATE comments SET is_hidden = ? WHERE id = ?").bindAll(hidden, id).run();
}

void CommentRepo::remove(const std::string& id) {
  // One statement: the replies and likes go with it through their foreign keys (ON DELETE CASCADE).
  db_.prepare("DELETE FROM comments WHERE id = ?").bindAll(id).run();
}

// Where a row would break a unique key, OR IGNORE skips it without an error and the existing like
// keeps its first time. SQLite does not extend this to foreign keys.
void CommentRepo::like(const std::string& commentId, const std::string& userId, std::int64_t at) {
  db_.prepare("INSERT OR IGNORE INTO comment_likes (comment_id, user_id, created_at) VALUES (?,?,?)")
      .bindAll(commentId, userId, at)
      .run();
}

void CommentRepo::unlike(const std::string& commentId, const std::string& userId) {
  db_.prepare("DELETE FROM comment_likes WHERE comment_id = ? AND user_id = ?")
      .bindAll(commentId, userId)
      .run();
}

bool CommentRepo::isLiked(const std::string& commentId, const std::string& userId) {
  auto s = db_.prepare("SELECT 1 FROM comment_likes WHERE comment_id = ? AND user_id = ?");
  s.bindAll(commentId, userId);
  // The query selects a constant, as only the presence of a row matters.
  return s.step();
}

int CommentRepo::likeCount(const std::string& commentId) {
  auto s = db_.prepare("SELECT COUNT(*) FROM comment_likes WHERE comment_id = ?");
  s.bindAll(commentId);
  s.step();
  return static_cast<int>(s.integer(0));
}

int CommentRepo::count() {
  auto s = db_.prepare("SELECT COUNT(*) FROM comments");
  s.step();
  return static_cast<int>(s.integer(0));
}

}  // namespace velko
