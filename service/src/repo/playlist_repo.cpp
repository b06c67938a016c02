/*
 * Stores playlists and their items with SQL run through one database handle, which is the
 * repository's only state. A query starts from a fixed column list, binds its values, steps
 * through the rows and turns each into a record by column position, so SQL text and reader
 * functions must change together. Lists of playlists come newest first or ranked, while items are
 * paged by position. The two listings meant for other viewers add the shared owner visibility
 * condition; the remaining methods trust the ids they are given and leave access to the caller.
 * Item writes leave the playlist row alone, so its change time moves only through update or touch.
 */
#include "repo/playlist_repo.hpp"

#include "repo/owner_visibility.hpp"
#include "repo/text_match.hpp"

namespace velko {

namespace {
// The order here is a contract with readPlaylist, which reads by index, and with insert, which
// binds its eight values in this order.
const char* kPlaylistColumns =
    "id, owner_id, name, description, visibility, image_key, created_at, updated_at";

// Fills the record in field order, so reordering the struct's fields breaks this as surely as
// reordering the columns. Columns after index 7 are ignored, which lets featured append its count.
PlaylistRecord readPlaylist(db::Statement& s) {
  return PlaylistRecord{s.text(0), s.text(1),         s.text(2),    s.text(3),
                        s.text(4), s.optionalText(5), s.integer(6), s.integer(7)};
}

// Expects id, playlist_id, track_id, position, added_at, the order spelled out in both addItem and
// items. The track may be null, hence the optional read.
PlaylistItemRecord readItem(db::Statement& s) {
  return PlaylistItemRecord{s.text(0), s.text(1), s.optionalText(2), s.integer(3), s.integer(4)};
}
}  // namespace

void PlaylistRepo::insert(const PlaylistRecord& p) {
  db_.prepare(std::string("INSERT INTO playlists (") + kPlaylistColumns + ") VALUES (?,?,?,?,?,?,?,?)")
      .bindAll(p.id, p.ownerId, p.name, p.description, p.visibility, p.imageKey, p.createdAt, p.updatedAt)
      .run();
}

// Overwrites all the editable columns, so pass a complete record, usually one that was read first.
// Owner and creation time are not written, and an unknown id changes nothing without a signal.
void PlaylistRepo::update(const PlaylistRecord& p) {
  db_.prepare(
         "UPDATE playlists SET name = ?, description = ?, visibility = ?, image_key = ?, updated_at = ? "
         "WHERE id = ?")
      .bindAll(p.name, p.description, p.visibility, p.imageKey, p.updatedAt, p.id)
      .run();
}

bool PlaylistRepo::remove(const std::string& id) {
  db_.prepare("DELETE FROM playlists WHERE id = ?").bindAll(id).run();
  // The count belongs to the latest write on this connection, so it has to be read before another
  // statement runs.
  return db_.changes() > 0;
}

std::optional<PlaylistRecord> PlaylistRepo::find(const std::string& id) {
  auto s = db_.prepare(std::string("SELECT ") + kPlaylistColumns + " FROM playlists WHERE id = ?");
  s.bindAll(id);
  if (!s.step()) return std::nullopt;
  return readPlaylist(s);
}

// Pages by the last row seen instead of an offset, so playlists added meanwhile do not shift later
// pages. After the cursor (100, "m"), the row (100, "k") and any row of time 90 follow, while
// (100, "p") was already shown.
std::vector<PlaylistRecord> PlaylistRepo::byOwner(const std::string& ownerId,
                                                  const std::optional<PlaylistCursor>& after, int limit,
                                                  bool publicOnly) {
  // With ?2 at 0 the visibility test is switched off; at 1 it drops unlisted playlists as well as
  // private ones. Both sort keys must stay descending to agree with the cursor comparison.
  auto s = db_.prepare(std::string("SELECT ") + kPlaylistColumns +
                       " FROM playlists WHERE owner_id = ?1 AND (?2 = 0 OR visibility = 'public') "
                       "AND (?3 IS NULL OR created_at < ?3 OR (created_at = ?3 AND id < ?4)) "
                       "ORDER BY created_at DESC, id DESC LIMIT ?5");
  s.bind(1, ownerId).bind(2, publicOnly);
  // Without a cursor both parameters are null, and "?3 IS NULL" lets all of the owner's rows
  // through.
  if (after)
    s.bind(3, after->createdAt).bind(4, after->id);
  else
    s.bind(3, nullptr).bind(4, nullptr);
  s.bind(5, limit);
  std::vector<PlaylistRecord> rows;
  while (s.step()) rows.push_back(readPlaylist(s));
  return rows;
}

int PlaylistRepo::itemCount(const std::string& playlistId) {
  auto s = db_.prepare("SELECT COUNT(*) FROM playlist_items WHERE playlist_id = ?");
  s.bindAll(playlistId);
  // COUNT(*) without grouping gives exactly one row, so the step needs no check; an unknown
  // playlist counts 0.
  s.step();
  return static_cast<int>(s.integer(0));
}

// The new position is one past the highest: positions 0, 1, 4 give 5, leaving the gap as it is.
// For an empty playlist MAX is null and COALESCE supplies 0.
PlaylistItemRecord PlaylistRepo::addItem(const std::string& itemId, const std::string& playlistId,
                                         const std::string& trackId, std::int64_t now) {
  // One statement: the next position is read and used atomically.
  db_.prepare(
         "INSERT INTO playlist_items (id, playlist_id, track_id, position, added_at) SELECT ?1, ?2, ?3, "
         "COALESCE((SELECT MAX(position) + 1 FROM playlist_items WHERE playlist_id = ?2), 0), ?4")
      .bindAll(itemId, playlistId, trackId, now)
      .run();
  // The position was computed inside SQL, so the row is read back by its id to return it.
  auto s =
      db_.prepare("SELECT id, playlist_id, track_id, position, added_at FROM playlist_items WHERE id = ?");
  s.bindAll(itemId);
  s.step();
  return readItem(s);
}

void PlaylistRepo::insertItems(const std::vector<PlaylistItemRecord>& items) {
  auto s = db_.prepare(
      "INSERT INTO playlist_items (id, playlist_id, track_id, position, added_at) VALUES (?,?,?,?,?)");
  for (const auto& item : items) {
    // SQLite refuses new bindings on a statement that has run until it is reset.
    s.reset();
    s.bindAll(item.id, item.playlistId, item.trackId, item.position, item.addedAt).run();
  }
}

// Both ids must match, so an item id from another playlist deletes nothing and returns false. The
// remaining items keep their positions.
bool PlaylistRepo::removeItem(const std::string& playlistId, const std::string& itemId) {
  db_.prepare("DELETE FROM playlist_items WHERE playlist_id = ? AND id = ?")
      .bindAll(playlistId, itemId)
      .run();
  return db_.changes() > 0;
}

// The caller passes the last position it received. With positions 0, 1, 4 and a limit of 2, the
// first page holds 0 and 1, and the next, after 1, holds 4. Two items sharing a position could be
// split by a page end and the second one skipped.
std::vector<PlaylistItemRecord> PlaylistRepo::items(const std::string& playlistId,
                                                    std::optional<std::int64_t> afterPosition, int limit) {
  auto s = db_.prepare(
      "SELECT id, playlist_id, track_id, position, added_at FROM playlist_items WHERE playlist_id = ?1 "
      "AND position > ?2 ORDER BY position LIMIT ?3");
  // A plain range keeps the (playlist_id, position) index in use for every page, so the last
  // page of a long playlist costs what the first one does. Positions start at 0.
  s.bind(1, playlistId).bind(2, afterPosition.value_or(-1)).bind(3, limit);
  std::vector<PlaylistItemRecord> rows;
  while (s.step()) rows.push_back(readItem(s));
  return rows;
}

// Gives one row per item, so a playlist holding the track twice appears twice with different item
// ids. The join is needed because items do not carry the owner.
std::vector<PlaylistMembership> PlaylistRepo::memberships(const std::string& ownerId,
                                                          const std::string& trackId) {
  auto s = db_.prepare(
      "SELECT i.playlist_id, i.id FROM playlist_items i JOIN playlists p ON p.id = i.playlist_id "
      "WHERE p.owner_id = ? AND i.track_id = ? ORDER BY p.created_at DESC, i.position");
  s.bindAll(ownerId, trackId);
  std::vector<PlaylistMembership> rows;
  while (s.step()) rows.push_back(PlaylistMembership{s.text(0), s.text(1)});
  return rows;
}

void PlaylistRepo::touch(const std::string& playlistId, std::int64_t now) {
  db_.prepare("UPDATE playlists SET updated_at = ? WHERE id = ?").bindAll(now, playlistId).run();
}

std::vector<PlaylistRecord> PlaylistRepo::searchPublic(const std::string& text,
                                                       const std::optional<std::string>& viewerId,
                                                       int limit) {
  const auto patterns = match::patterns(text);
  // Numbered parameters let the pieces appear in any order: the match clause claims ?1 and ?2,
  // leaving ?3 for the limit and ?4 for the viewer. The final id keeps the order fixed among equal
  // names.
  auto s = db_.prepare(std::string("SELECT ") + kPlaylistColumns +
                       " FROM playlists WHERE visibility = 'public' AND " + match::clause("name") + " AND " +
                       visibility::contentOf("playlists.owner_id", "?4") + " ORDER BY " +
                       match::prefixFirst("name") + ", name COLLATE NOCASE, id LIMIT ?3");
  s.bind(1, patterns.prefix).bind(2, patterns.word).bind(3, limit).bind(4, viewerId);
  std::vector<PlaylistRecord> rows;
  while (s.step()) rows.push_back(readPlaylist(s));
  return rows;
}

// The count is selected as "items" so that the filter and the sort can share it; SQLite accepts
// such an alias in WHERE, which standard SQL does not. Items whose track is gone still count.
std::vector<PlaylistRecord> PlaylistRepo::featured(const std::optional<std::string>& viewerId, int limit) {
  auto s =
      db_.prepare(std::string("SELECT ") + kPlaylistColumns +
                  ", (SELECT COUNT(*) FROM playlist_items i WHERE i.playlist_id = playlists.id) AS items "
                  "FROM playlists WHERE visibility = 'public' AND items > 0 AND " +
                  visibility::contentOf("playlists.owner_id", "?2") +
                  " ORDER BY items DESC, updated_at DESC, id LIMIT ?1");
  s.bind(1, limit).bind(2, viewerId);
  std::vector<PlaylistRecord> rows;
  while (s.step()) rows.push_back(readPlaylist(s));
  return rows;
}

}  // namespace velko
