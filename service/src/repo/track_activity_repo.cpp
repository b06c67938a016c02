/*
 * Records likes, saves and plays of tracks. Likes and saves have a table each with the same
 * columns, so one set of methods serves both by picking the table name from the kind. Marking
 * gives each new mark a later time than the listener's earlier ones, and the paged list relies on
 * that to use time as its whole cursor. Plays are a plain log: every call adds a row.
 */
#include "repo/track_activity_repo.hpp"

namespace velko {

namespace {
// Table names come from this fixed list only, never from input.
const char* table(TrackMark kind) { return kind == TrackMark::Like ? "track_likes" : "track_saves"; }
}  // namespace

// The new time is the largest of now, the newest mark in this table plus 1, and the newest
// catalogue mark of the same kind plus 1. With now 100, a newest like at 100 and a catalogue like
// at 104, the new like gets 105. With no earlier marks the inner MAX is NULL, and COALESCE falls
// back to now; this matters because SQLite's multi-argument MAX returns NULL if any argument is
// NULL. Marking a track again keeps its old time.
bool TrackActivityRepo::mark(TrackMark kind, const std::string& userId, const std::string& trackId,
                             std::int64_t now) {
  // One statement, so the time rule and the insert cannot interleave with another mark.
  const std::string name = table(kind);
  // The listener's marks of this kind in the external catalogue share the clock (see
  // CatalogMarkRepo), so that the merged liked and saved lists page by time alone.
  db_.prepare("INSERT INTO " + name +
              " (user_id, track_id, created_at) SELECT ?1, ?2, "
              "MAX(?3, COALESCE((SELECT MAX(created_at) + 1 FROM " +
              name +
              " WHERE user_id = ?1), ?3), COALESCE((SELECT MAX(created_at) + 1 FROM catalog_marks WHERE "
              "user_id = ?1 AND kind = ?4), ?3)) "
              "WHERE 1 ON CONFLICT(user_id, track_id) DO NOTHING")
      .bindAll(userId, trackId, now, kind == TrackMark::Like ? "like" : "save")
      .run();
  // Zero changes means the track was already marked.
  return db_.changes() > 0;
}

// The row goes away with its time, so marking the track again later places it as a new mark at the
// top of the list.
bool TrackActivityRepo::unmark(TrackMark kind, const std::string& userId, const std::string& trackId) {
  db_.prepare(std::string("DELETE FROM ") + table(kind) + " WHERE user_id = ? AND track_id = ?")
      .bindAll(userId, trackId)
      .run();
  return db_.changes() > 0;
}

bool TrackActivityRepo::isMarked(TrackMark kind, const std::string& userId, const std::string& trackId) {
  auto s = db_.prepare(std::string("SELECT 1 FROM ") + table(kind) + " WHERE user_id = ? AND track_id = ?");
  s.bindAll(userId, trackId);
  return s.step();
}

int TrackActivityRepo::markCount(TrackMark kind, const std::string& trackId) {
  auto s = db_.prepare(std::string("SELECT COUNT(*) FROM ") + table(kind) + " WHERE track_id = ?");
  s.bindAll(trackId);
  s.step();
  return static_cast<int>(s.integer(0));
}

std::vector<MarkedTrack> TrackActivityRepo::marked(TrackMark kind, const std::string& userId,
                                                   std::optional<std::int64_t> before, int limit) {
  // A missing bound is tested as NULL inside the SQL, so one statement serves the first page and
  // later ones. With marks at 105, 104 and 100 and a limit of 2, the first page ends at 104, and
  // passing 104 as the bound returns 100. The strict comparison skips nothing because the times
  // are distinct.
  auto s = db_.prepare(std::string("SELECT track_id, created_at FROM ") + table(kind) +
                       " WHERE user_id = ?1 AND (?2 IS NULL OR created_at < ?2) "
                       "ORDER BY created_at DESC LIMIT ?3");
  s.bind(1, userId).bind(2, before).bind(3, limit);
  std::vector<MarkedTrack> rows;
  while (s.step()) rows.push_back(MarkedTrack{s.text(0), s.integer(1)});
  return rows;
}

// Nothing is merged or deduplicated, so repeated plays by one listener each count in playCount.
// The user id is optional.
void TrackActivityRepo::recordPlay(const PlayRecord& p) {
  db_.prepare(
         "INSERT INTO track_plays (track_id, user_id, listen_ms, source, completed, app_version, created_at) "
         "VALUES (?,?,?,?,?,?,?)")
      .bindAll(p.trackId, p.userId, p.listenMs, p.source, p.completed, p.appVersion, p.createdAt)
      .run();
}

int TrackActivityRepo::playCount(const std::string& trackId) {
  auto s = db_.prepare("SELECT COUNT(*) FROM track_plays WHERE track_id = ?");
  s.bindAll(trackId);
  s.step();
  return static_cast<int>(s.integer(0));
}

std::vector<PlayRecord> TrackActivityRepo::plays(const std::string& trackId) {
  // The column order matches the fields of PlayRecord, which is filled by position. Rows follow
  // the table's id, not created_at.
  auto s = db_.prepare(
      "SELECT track_id, user_id, listen_ms, source, completed, app_version, created_at FROM track_plays "
      "WHERE track_id = ? ORDER BY id");
  s.bindAll(trackId);
  std::vector<PlayRecord> rows;
  // The completed flag comes back as an integer, and any nonzero value reads as true.
  while (s.step())
    rows.push_back(PlayRecord{s.text(0), s.optionalText(1), s.integer(2), s.text(3), s.integer(4) != 0,
                              s.text(5), s.integer(6)});
  return rows;
}

}  // namespace velko
