/*
 * Checks a post id against the posts table, accepting any id but an empty one while that table is
 * absent.
 */
#include "repo/post_lookup.hpp"

namespace velko {

namespace {
bool hasPostsTable(db::Database& db) {
  auto s = db.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'posts'");
  return s.step();
}
}  // namespace

bool postExists(db::Database& db, const std::string& postId) {
  if (postId.empty()) return false;
  // Must precede the lookup, since preparing a query on a missing table fails.
  if (!hasPostsTable(db)) return true;
  auto s = db.prepare("SELECT 1 FROM posts WHERE id = ?");
  s.bindAll(postId);
  return s.step();
}

}  // namespace velko
