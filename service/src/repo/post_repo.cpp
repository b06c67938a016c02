/*
 * Stores posts, the likes and reposts on them, share counts and impressions, all through one
 * database handle. Post queries are assembled from shared pieces: a column list with its reader, a
 * visibility condition on the author and a cursor condition. These pieces fix the parameter
 * numbers, with ?1 for the viewer and ?2 and ?3 for the cursor, so a query using them must bind
 * its values to fit. Likes and reposts run through the same methods and differ only in the table
 * name. Some reads apply the viewer's rights and others, such as find and byOwner, do not, so the
 * choice of method matters.
 */
#include "repo/post_repo.hpp"

#include "repo/owner_visibility.hpp"

namespace velko {

namespace {
// Queries using this list must name the posts table "p". The order is what readPost relies on;
// insert spells out the same columns without the prefix.
constexpr const char* kPostColumns =
    "p.id, p.owner_id, p.kind, p.caption, p.template_name, p.media, p.velko_track_id, "
    "p.velko_track_in_content, p.catalog_song_id, p.track_snapshot, p.content_track, p.comment_count, "
    "p.share_count, p.created_at";

// Whether the viewer, bound as ?1 (null when signed out), may see the posts of the author joined as `u`.
std::string visibleAuthorCondition() { return visibility::contentOf("u.id", "?1"); }

// `first` is the index where the post's columns begin. It is 0 for plain post queries and 1 in
// repostedBy, where the repost time comes first and the post's creation time is therefore at index
// 14.
PostRecord readPost(const db::Statement& s, int first = 0) {
  PostRecord post;
  post.id = s.text(first);
  post.ownerId = s.text(first + 1);
  post.kind = s.text(first + 2);
  post.caption = s.text(first + 3);
  post.templateName = s.optionalText(first + 4);
  post.mediaJson = s.text(first + 5);
  post.velkoTrackId = s.optionalText(first + 6);
  post.velkoTrackInContent = s.integer(first + 7) != 0;
  post.catalogSongId = s.optionalText(first + 8);
  post.trackSnapshotJson = s.optionalText(first + 9);
  post.contentTrackJson = s.optionalText(first + 10);
  post.commentCount = static_cast<int>(s.integer(first + 11));
  post.shareCount = static_cast<int>(s.integer(first + 12));
  post.createdAt = s.integer(first + 13);
  return post;
}

// A table name cannot be a bound parameter, so it is chosen from two literals here. Anything other
// than Like maps to reposts, so a new PostMark value needs its own case.
const char* markTable(PostMark kind) { return kind == PostMark::Like ? "post_likes" : "post_reposts"; }

// Rows strictly after (at, id) in the order "newest first, larger id first on equal times".
constexpr const char* kAfterCursor = "(?2 IS NULL OR {at} < ?2 OR ({at} = ?2 AND {id} < ?3))";

// Fills the column names into the template; ("r.created_at", "r.post_id") gives "(?2 IS NULL OR
// r.created_at < ?2 OR (r.created_at = ?2 AND r.post_id < ?3))". The names become SQL text, so
// they must be written in code.
std::string afterCursor(const std::string& at, const std::string& id) {
  std::string sql = kAfterCursor;
  // The time placeholder occurs twice, hence the inner loop. The search resumes at the replaced
  // spot, so a column name containing its own placeholder would never let it end.
  for (auto [from, to] : {std::pair<std::string, std::string>{"{at}", at}, {"{id}", id}})
    for (auto pos = sql.find(from); pos != std::string::npos; pos = sql.find(from, pos))
      sql.replace(pos, from.size(), to);
  return sql;
}

// An absent cursor becomes null, which makes the whole cursor condition true and yields the first
// page.
std::optional<std::int64_t> cursorAt(const std::optional<PostCursor>& c) {
  return c ? std::optional<std::int64_t>(c->at) : std::nullopt;
}
std::optional<std::string> cursorId(const std::optional<PostCursor>& c) {
  return c ? std::optional<std::string>(c->id) : std::nullopt;
}
}  // namespace

// Fourteen columns, placeholders and values must stay in step. The counters are stored as the
// record carries them, not reset to 0.
void PostRepo::insert(const PostRecord& p) {
  db_.prepare(
         "INSERT INTO posts (id, owner_id, kind, caption, template_name, media, velko_track_id, "
         "velko_track_in_content, catalog_song_id, track_snapshot, content_track, comment_count, "
         "share_count, "
         "created_at) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
      .bindAll(p.id, p.ownerId, p.kind, p.caption, p.templateName, p.mediaJson, p.velkoTrackId,
               p.velkoTrackInContent, p.catalogSongId, p.trackSnapshotJson, p.contentTrackJson,
               p.commentCount, p.shareCount, p.createdAt)
      .run();
}

bool PostRepo::remove(const std::string& id) {
  db_.prepare("DELETE FROM posts WHERE id = ?").bindAll(id).run();
  return db_.changes() > 0;
}

// Applies no viewer rule; findVisible is the variant that does.
std::optional<PostRecord> PostRepo::find(const std::string& id) {
  auto s = db_.prepare(std::string("SELECT ") + kPostColumns + " FROM posts p WHERE p.id = ?");
  s.bindAll(id);
  if (!s.step()) return std::nullopt;
  return readPost(s);
}

// A missing post and one hidden from the viewer both give nullopt, so the caller cannot tell them
// apart.
std::optional<PostRecord> PostRepo::findVisible(const std::string& id,
                                                const std::optional<std::string>& viewerId) {
  auto s = db_.prepare(std::string("SELECT ") + kPostColumns +
                       " FROM posts p JOIN users u ON u.id = p.owner_id WHERE p.id = ?2 AND " +
                       visibleAuthorCondition());
  // The viewer goes first because the visibility condition reads ?1, although the post id is the
  // first argument of the method.
  s.bindAll(viewerId, id);
  if (!s.step()) return std::nullopt;
  return readPost(s);
}

// Asks about the account alone, so it also answers for an author without posts. An unknown owner
// gives no row and thus false.
bool PostRepo::canSeePostsOf(const std::optional<std::string>& viewerId, const std::string& ownerId) {
  auto s = db_.prepare("SELECT 1 FROM users u WHERE u.id = ?2 AND " + visibleAuthorCondition());
  s.bindAll(viewerId, ownerId);
  return s.step();
}

std::vector<PostRecord> PostRepo::feedPage(const std::string& viewerId,
                                           const std::optional<PostCursor>& after, int limit) {
  // The sort must match the cursor condition, time and then id, both descending. After the cursor
  // (500, "m") come (500, "k") and then older times; sorting by time alone could repeat or lose
  // posts that share a time.
  auto s = db_.prepare(std::string("SELECT ") + kPostColumns +
                       " FROM posts p JOIN users u ON u.id = p.owner_id WHERE " + visibleAuthorCondition() +
                       " AND " + afterCursor("p.created_at", "p.id") +
                       " ORDER BY p.created_at DESC, p.id DESC LIMIT ?4");
  s.bindAll(viewerId, cursorAt(after), cursorId(after), limit);
  std::vector<PostRecord> rows;
  while (s.step()) rows.push_back(readPost(s));
  return rows;
}

// Here ?1 is the owner and not the viewer, so the shared visibility condition cannot simply be
// added. Whether a viewer may see the list is what canSeePostsOf answers.
std::vector<PostRecord> PostRepo::byOwner(const std::string& ownerId, const std::optional<PostCursor>& after,
                                          int limit) {
  auto s =
      db_.prepare(std::string("SELECT ") + kPostColumns + " FROM posts p WHERE p.owner_id = ?1 AND " +
                  afterCursor("p.created_at", "p.id") + " ORDER BY p.created_at DESC, p.id DESC LIMIT ?4");
  s.bindAll(ownerId, cursorAt(after), cursorId(after), limit);
  std::vector<PostRecord> rows;
  while (s.step()) rows.push_back(readPost(s));
  return rows;
}

// Visibility is judged for the author of each post, not for the listener who reposted it. Pages
// follow the repost time, so the next cursor takes repostedAt and the post's id, not the post's
// own creation time.
std::vector<RepostedPost> PostRepo::repostedBy(const std::string& userId, const std::string& viewerId,
                                               const std::optional<PostCursor>& after, int limit) {
  auto s =
      db_.prepare(std::string("SELECT r.created_at, ") + kPostColumns +
                  " FROM post_reposts r JOIN posts p ON p.id = r.post_id JOIN users u ON u.id = p.owner_id"
                  " WHERE r.user_id = ?5 AND " +
                  visibleAuthorCondition() + " AND " + afterCursor("r.created_at", "r.post_id") +
                  " ORDER BY r.created_at DESC, r.post_id DESC LIMIT ?4");
  // The reposting user is bound as ?5 because the shared conditions and the limit already take ?1
  // to ?4.
  s.bindAll(viewerId, cursorAt(after), cursorId(after), limit, userId);
  std::vector<RepostedPost> rows;
  while (s.step()) rows.push_back(RepostedPost{readPost(s, 1), s.integer(0)});
  return rows;
}

// A repeated mark hits the conflict clause, keeps its first time and returns false. SQLite accepts
// that clause only if the table has a unique key on (user_id, post_id).
bool PostRepo::mark(PostMark kind, const std::string& userId, const std::string& postId, std::int64_t now) {
  db_.prepare(std::string("INSERT INTO ") + markTable(kind) +
              " (user_id, post_id, created_at) VALUES (?,?,?) ON CONFLICT(user_id, post_id) DO NOTHING")
      .bindAll(userId, postId, now)
      .run();
  return db_.changes() > 0;
}

bool PostRepo::unmark(PostMark kind, const std::string& userId, const std::string& postId) {
  db_.prepare(std::string("DELETE FROM ") + markTable(kind) + " WHERE user_id = ? AND post_id = ?")
      .bindAll(userId, postId)
      .run();
  return db_.changes() > 0;
}

bool PostRepo::isMarked(PostMark kind, const std::string& userId, const std::string& postId) {
  auto s =
      db_.prepare(std::string("SELECT 1 FROM ") + markTable(kind) + " WHERE user_id = ? AND post_id = ?");
  s.bindAll(userId, postId);
  return s.step();
}

int PostRepo::markCount(PostMark kind, const std::string& postId) {
  auto s = db_.prepare(std::string("SELECT COUNT(*) FROM ") + markTable(kind) + " WHERE post_id = ?");
  s.bindAll(postId);
  s.step();
  return static_cast<int>(s.integer(0));
}

// A user appears once per post, so time and user id together identify a row and equal times page
// without gaps.
std::vector<PostMarker> PostRepo::markers(PostMark kind, const std::string& postId,
                                          const std::optional<PostCursor>& after, int limit) {
  auto s = db_.prepare(std::string("SELECT user_id, created_at FROM ") + markTable(kind) +
                       " WHERE post_id = ?1 AND " + afterCursor("created_at", "user_id") +
                       " ORDER BY created_at DESC, user_id DESC LIMIT ?4");
  s.bindAll(postId, cursorAt(after), cursorId(after), limit);
  std::vector<PostMarker> rows;
  while (s.step()) rows.push_back(PostMarker{s.text(0), s.integer(1)});
  return rows;
}

// The increment happens inside SQL, so concurrent shares are not lost as they could be with a read
// followed by a write. A stored 7 becomes 8 and 8 is returned; an unknown post changes nothing and
// gives 0.
int PostRepo::addShare(const std::string& postId) {
  db_.prepare("UPDATE posts SET share_count = share_count + 1 WHERE id = ?").bindAll(postId).run();
  auto s = db_.prepare("SELECT share_count FROM posts WHERE id = ?");
  s.bindAll(postId);
  return s.step() ? static_cast<int>(s.integer(0)) : 0;
}

// Keeps one row per user and post. Showing a post at 100 and again at 250 leaves count 2, first_at
// 100 and last_at 250, since the conflict branch does not touch first_at.
void PostRepo::recordImpression(const std::string& userId, const std::string& postId, std::int64_t now) {
  db_.prepare(
         "INSERT INTO post_impressions (user_id, post_id, count, first_at, last_at) VALUES (?1, ?2, 1, ?3, "
         "?3) "
         "ON CONFLICT(user_id, post_id) DO UPDATE SET count = count + 1, last_at = ?3")
      .bindAll(userId, postId, now)
      .run();
}

int PostRepo::impressionCount(const std::string& userId, const std::string& postId) {
  auto s = db_.prepare("SELECT count FROM post_impressions WHERE user_id = ? AND post_id = ?");
  s.bindAll(userId, postId);
  // No row means the post was never recorded for this user, which counts as 0.
  return s.step() ? static_cast<int>(s.integer(0)) : 0;
}

}  // namespace velko
