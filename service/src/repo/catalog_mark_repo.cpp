/*
 * Stores listeners' marks and plays of external-catalogue records in two tables. Marks are unique
 * per listener, record and kind, and their times are pushed forward on insert so that they can
 * serve as a paging cursor. Plays are plain rows, one per call, and are only counted.
 */
#include "repo/catalog_mark_repo.hpp"

namespace velko {

// These words are stored in rows and used in lookups, so changing one would leave existing marks
// unreachable. The return after the switch covers a value outside the enum.
const char* targetName(CatalogTarget target) {
  switch (target) {
    case CatalogTarget::Song:
      return "song";
    case CatalogTarget::Album:
      return "album";
    case CatalogTarget::Artist:
      return "artist";
  }
  return "song";
}

const char* markName(CatalogMark kind) {
  switch (kind) {
    case CatalogMark::Like:
      return "like";
    case CatalogMark::Save:
      return "save";
    case CatalogMark::Follow:
      return "follow";
  }
  return "like";
}

namespace {
// The own catalogue's table that shares the listener's clock for this kind, if any.
const char* sharedClockTable(CatalogMark kind) {
  switch (kind) {
    case CatalogMark::Like:
      return "track_likes";
    case CatalogMark::Save:
      return "track_saves";
    case CatalogMark::Follow:
      return nullptr;
  }
  return nullptr;
}
}  // namespace

// The stored time is the largest of `now`, the listener's newest mark of this kind plus 1, and the
// same from the service's own table where there is one. With now 100, newest catalogue like 120
// and newest track like 130, the new like gets 131; with now 200 it gets 200.
bool CatalogMarkRepo::mark(CatalogMark kind, CatalogTarget target, const std::string& userId,
                           const std::string& id, std::int64_t now) {
  // SQLite's MAX with several arguments returns NULL if one of them is NULL, so a listener without
  // earlier marks falls back to `now`.
  std::string clock =
      "MAX(?5, COALESCE((SELECT MAX(created_at) + 1 FROM catalog_marks WHERE user_id = ?1 AND kind = ?4), "
      "?5)";
  if (const char* shared = sharedClockTable(kind))
    clock +=
        std::string(", COALESCE((SELECT MAX(created_at) + 1 FROM ") + shared + " WHERE user_id = ?1), ?5)";
  clock += ")";
  // WHERE 1 keeps SQLite's parser from reading ON CONFLICT as a join condition of the SELECT.
  // Marking again does nothing, so the first time stands and no change is reported.
  db_.prepare(
         "INSERT INTO catalog_marks (user_id, target_type, target_id, kind, created_at) SELECT ?1, ?2, ?3, "
         "?4, " +
         clock + " WHERE 1 ON CONFLICT(user_id, target_type, target_id, kind) DO NOTHING")
      .bindAll(userId, targetName(target), id, markName(kind), now)
      .run();
  return db_.changes() > 0;
}

bool CatalogMarkRepo::unmark(CatalogMark kind, CatalogTarget target, const std::string& userId,
                             const std::string& id) {
  db_.prepare(
         "DELETE FROM catalog_marks WHERE user_id = ? AND target_type = ? AND target_id = ? AND kind = ?")
      .bindAll(userId, targetName(target), id, markName(kind))
      .run();
  return db_.changes() > 0;
}

bool CatalogMarkRepo::isMarked(CatalogMark kind, CatalogTarget target, const std::string& userId,
                               const std::string& id) {
  auto s = db_.prepare(
      "SELECT 1 FROM catalog_marks WHERE user_id = ? AND target_type = ? AND target_id = ? AND kind = ?");
  s.bindAll(userId, targetName(target), id, markName(kind));
  return s.step();
}

int CatalogMarkRepo::count(CatalogMark kind, CatalogTarget target, const std::string& id) {
  auto s =
      db_.prepare("SELECT COUNT(*) FROM catalog_marks WHERE target_type = ? AND target_id = ? AND kind = ?");
  s.bindAll(targetName(target), id, markName(kind));
  s.step();
  return static_cast<int>(s.integer(0));
}

// To page on, pass the last row's markedAt as `before`: after a page ending at 90 the next starts
// below 90. The strict comparison loses no ties because mark() gives a listener's marks of one
// kind distinct times.
std::vector<MarkedRecord> CatalogMarkRepo::marked(CatalogMark kind, CatalogTarget target,
                                                  const std::string& userId,
                                                  std::optional<std::int64_t> before, int limit) {
  auto s = db_.prepare(
      "SELECT target_id, created_at FROM catalog_marks WHERE user_id = ?1 AND kind = ?2 AND target_type = ?3 "
      "AND (?4 IS NULL OR created_at < ?4) ORDER BY created_at DESC, target_id DESC LIMIT ?5");
  s.bind(1, userId).bind(2, markName(kind)).bind(3, targetName(target)).bind(4, before).bind(5, limit);
  std::vector<MarkedRecord> rows;
  while (s.step()) rows.push_back(MarkedRecord{s.text(0), s.integer(1)});
  return rows;
}

// No conflict clause here: repeated plays of a song by the same listener each add a row and count
// again.
void CatalogMarkRepo::recordPlay(const std::string& songId, const std::optional<std::string>& userId,
                                 std::int64_t at) {
  db_.prepare("INSERT INTO catalog_plays (song_id, user_id, created_at) VALUES (?,?,?)")
      .bindAll(songId, userId, at)
      .run();
}

int CatalogMarkRepo::playCount(const std::string& songId) {
  auto s = db_.prepare("SELECT COUNT(*) FROM catalog_plays WHERE song_id = ?");
  s.bindAll(songId);
  s.step();
  return static_cast<int>(s.integer(0));
}

}  // namespace velko
