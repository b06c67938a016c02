/*
 * Stores and reads artists, releases, tracks, credits and lyrics through prepared SQL on one
 * shared database handle. The write methods insert or update by id, except that credits are
 * replaced as a whole. Lookups return an empty optional when no row matches. Queries for tracks
 * select one shared column list and turn rows into records with one reader, so the two must change
 * together. Search, trending and the other listener-facing lists also splice in a visibility
 * condition built from the owner column and the viewer's parameter number.
 */
#include "repo/catalog_repo.hpp"

#include "repo/owner_visibility.hpp"

namespace velko {

namespace {
// readTrack reads these columns by index, so a new column belongs at the end or every later index
// shifts. The t. prefix obliges each query to alias tracks as t, and keeps names such as id
// unambiguous beside subqueries.
const char* kTrackColumns =
    "t.id, t.owner_id, t.release_id, t.position, t.name, t.audio_key, t.artwork_key, t.moment_key, "
    "t.duration_ms, t.bpm, t.explicit, t.release_date, t.created_at, t.updated_at";

// Reads the statement's current row, so step() must have returned true first.
TrackRecord readTrack(db::Statement& s) {
  TrackRecord t;
  t.id = s.text(0);
  t.ownerId = s.text(1);
  t.releaseId = s.optionalText(2);
  t.position = static_cast<int>(s.integer(3));
  t.name = s.text(4);
  t.audioKey = s.optionalText(5);
  t.artworkKey = s.optionalText(6);
  t.momentKey = s.optionalText(7);
  t.durationMs = s.optionalInteger(8);
  // A NULL tempo leaves the optional empty, so an unknown bpm stays distinct from a stored 0.
  if (!s.isNull(9)) t.bpm = s.real(9);
  t.isExplicit = s.integer(10) != 0;
  t.releaseDate = s.optionalText(11);
  t.createdAt = s.integer(12);
  t.updatedAt = s.integer(13);
  return t;
}
}  // namespace

// The conflict clause covers id alone and updates the row in place, so credits that refer to the
// artist's id stay valid.
void CatalogRepo::upsertArtist(const ArtistRecord& a) {
  db_.prepare(
         "INSERT INTO artists (id, user_id, username, display_name) VALUES (?,?,?,?) "
         "ON CONFLICT(id) DO UPDATE SET user_id = excluded.user_id, username = excluded.username, "
         "display_name = excluded.display_name")
      .bindAll(a.id, a.userId, a.username, a.displayName)
      .run();
}

// created_at is missing from the update list on purpose of the SQL: a repeated upsert keeps the
// time of the first insert, whatever r.createdAt holds.
void CatalogRepo::upsertRelease(const ReleaseRecord& r) {
  db_.prepare(
         "INSERT INTO releases (id, owner_id, name, release_type, release_date, artwork_key, created_at) "
         "VALUES (?,?,?,?,?,?,?) ON CONFLICT(id) DO UPDATE SET owner_id = excluded.owner_id, "
         "name = excluded.name, release_type = excluded.release_type, release_date = excluded.release_date, "
         "artwork_key = excluded.artwork_key")
      .bindAll(r.id, r.ownerId, r.name, r.releaseType, r.releaseDate, r.artworkKey, r.createdAt)
      .run();
}

// On conflict every column but id and created_at takes the new value, so an empty optional in the
// record clears what was stored. Callers changing one field need to pass the complete record.
void CatalogRepo::upsertTrack(const TrackRecord& t) {
  auto s = db_.prepare(
      "INSERT INTO tracks (id, owner_id, release_id, position, name, audio_key, artwork_key, moment_key, "
      "duration_ms, bpm, explicit, release_date, created_at, updated_at) VALUES "
      "(?,?,?,?,?,?,?,?,?,?,?,?,?,?) "
      "ON CONFLICT(id) DO UPDATE SET owner_id = excluded.owner_id, release_id = excluded.release_id, "
      "position = excluded.position, name = excluded.name, audio_key = excluded.audio_key, "
      "artwork_key = excluded.artwork_key, moment_key = excluded.moment_key, duration_ms = "
      "excluded.duration_ms, "
      "bpm = excluded.bpm, explicit = excluded.explicit, release_date = excluded.release_date, "
      "updated_at = excluded.updated_at");
  // Fills parameters 1 to 9; the remaining five are bound by number below, so a column added
  // before bpm moves all of those numbers.
  s.bindAll(t.id, t.ownerId, t.releaseId, t.position, t.name, t.audioKey, t.artworkKey, t.momentKey,
            t.durationMs);
  // An absent tempo is bound as an explicit NULL, which readTrack turns back into an empty
  // optional.
  if (t.bpm)
    s.bind(10, *t.bpm);
  else
    s.bind(10, nullptr);
  s.bind(11, t.isExplicit).bind(12, t.releaseDate).bind(13, t.createdAt).bind(14, t.updatedAt);
  s.run();
}

// Deleting first means an artist dropped from the list loses the credit, and an empty list leaves
// the track with none. The bool in each pair marks a primary artist.
void CatalogRepo::setCredits(const std::string& trackId,
                             const std::vector<std::pair<std::string, bool>>& artistIds) {
  db_.prepare("DELETE FROM track_artists WHERE track_id = ?").bindAll(trackId).run();
  // Positions follow the list order from 0: {A, true}, {B, false} stores A at 0 and B at 1, the
  // order in which credits() returns them.
  int position = 0;
  for (const auto& [artistId, primary] : artistIds)
    db_.prepare("INSERT INTO track_artists (track_id, artist_id, position, is_primary) VALUES (?,?,?,?)")
        .bindAll(trackId, artistId, position++, primary)
        .run();
}

// The conflict target is track_id, so a track has at most one lyrics row and a second call
// overwrites it.
void CatalogRepo::upsertLyrics(const LyricsRecord& l) {
  db_.prepare(
         "INSERT INTO track_lyrics (track_id, original_language, is_synced, has_translation, plain_text, "
         "lines_json) VALUES (?,?,?,?,?,?) ON CONFLICT(track_id) DO UPDATE SET "
         "original_language = excluded.original_language, is_synced = excluded.is_synced, "
         "has_translation = excluded.has_translation, plain_text = excluded.plain_text, "
         "lines_json = excluded.lines_json")
      .bindAll(l.trackId, l.originalLanguage, l.isSynced, l.hasTranslation, l.plainText, l.linesJson)
      .run();
}

std::optional<TrackRecord> CatalogRepo::track(const std::string& id) {
  auto s = db_.prepare(std::string("SELECT ") + kTrackColumns + " FROM tracks t WHERE t.id = ?");
  s.bindAll(id);
  if (!s.step()) return std::nullopt;
  return readTrack(s);
}

// Looks up by id alone, with no visibility condition.
std::optional<ReleaseRecord> CatalogRepo::release(const std::string& id) {
  auto s = db_.prepare(
      "SELECT id, owner_id, name, release_type, release_date, artwork_key, created_at FROM releases "
      "WHERE id = ?");
  s.bindAll(id);
  if (!s.step()) return std::nullopt;
  // Aggregate initialisation fills the fields in declaration order, so the SELECT list must match
  // the order of ReleaseRecord's members.
  return ReleaseRecord{s.text(0),         s.text(1),         s.text(2),   s.text(3),
                       s.optionalText(4), s.optionalText(5), s.integer(6)};
}

// Tracks sharing a position fall back to id order, which keeps the listing stable. An unknown
// release gives an empty list.
std::vector<TrackRecord> CatalogRepo::releaseTracks(const std::string& releaseId) {
  auto s = db_.prepare(std::string("SELECT ") + kTrackColumns +
                       " FROM tracks t WHERE t.release_id = ? ORDER BY t.position, t.id");
  s.bindAll(releaseId);
  std::vector<TrackRecord> tracks;
  while (s.step()) tracks.push_back(readTrack(s));
  return tracks;
}

// The inner join leaves out a credit whose artist has no row in artists.
std::vector<TrackCredit> CatalogRepo::credits(const std::string& trackId) {
  auto s = db_.prepare(
      "SELECT a.id, a.user_id, a.username, a.display_name, ta.is_primary FROM track_artists ta "
      "JOIN artists a ON a.id = ta.artist_id WHERE ta.track_id = ? ORDER BY ta.position");
  s.bindAll(trackId);
  std::vector<TrackCredit> credits;
  while (s.step())
    credits.push_back(
        TrackCredit{ArtistRecord{s.text(0), s.optionalText(1), s.text(2), s.text(3)}, s.integer(4) != 0});
  return credits;
}

std::optional<LyricsRecord> CatalogRepo::lyrics(const std::string& trackId) {
  auto s = db_.prepare(
      "SELECT track_id, original_language, is_synced, has_translation, plain_text, lines_json "
      "FROM track_lyrics WHERE track_id = ?");
  s.bindAll(trackId);
  if (!s.step()) return std::nullopt;
  return LyricsRecord{s.text(0), s.text(1), s.integer(2) != 0, s.integer(3) != 0, s.text(4), s.text(5)};
}

// Tests only that a row exists, so lyrics with an empty text still count.
bool CatalogRepo::hasLyrics(const std::string& trackId) {
  auto s = db_.prepare("SELECT 1 FROM track_lyrics WHERE track_id = ?");
  s.bindAll(trackId);
  return s.step();
}

int CatalogRepo::trackCount() {
  auto s = db_.prepare("SELECT COUNT(*) FROM tracks");
  // COUNT without GROUP BY yields exactly one row, 0 on an empty table, so the result of step()
  // needs no check.
  s.step();
  return static_cast<int>(s.integer(0));
}

std::vector<std::string> CatalogRepo::trackIds() {
  auto s = db_.prepare("SELECT id FROM tracks ORDER BY created_at, id");
  std::vector<std::string> ids;
  while (s.step()) ids.push_back(s.text(0));
  return ids;
}

// Artists are matched through EXISTS instead of a join, so a track with two matching artists
// appears once. Display names are tried against both patterns, usernames against the prefix
// pattern only.
std::vector<TrackRecord> CatalogRepo::search(const std::string& text,
                                             const std::optional<std::string>& viewerId, int limit) {
  // The prefix pattern becomes ?1 and also drives the ordering: the LIKE yields 1 or 0, so
  // descending order puts name prefixes ahead of word or artist matches.
  const auto patterns = match::patterns(text);
  const auto& prefix = patterns.prefix;
  const auto& word = patterns.word;
  // LIKE is case-insensitive for ASCII letters in SQLite.
  auto s = db_.prepare(std::string("SELECT ") + kTrackColumns + " FROM tracks t WHERE " +
                       visibility::contentOf("t.owner_id", "?4") +
                       " AND (t.name LIKE ?1 ESCAPE '\\' OR t.name LIKE ?2 ESCAPE '\\' "
                       "OR EXISTS (SELECT 1 FROM track_artists ta JOIN artists a ON a.id = ta.artist_id "
                       "WHERE ta.track_id = t.id AND (a.display_name LIKE ?1 ESCAPE '\\' OR a.display_name "
                       "LIKE ?2 ESCAPE '\\' "
                       "OR a.username LIKE ?1 ESCAPE '\\'))) "
                       "ORDER BY (t.name LIKE ?1 ESCAPE '\\') DESC, t.name COLLATE NOCASE, t.id LIMIT ?3");
  // Numbered parameters let one bound value serve several places in the SQL; ?4 is the viewer
  // inside the visibility condition.
  s.bind(1, prefix).bind(2, word).bind(3, limit).bind(4, viewerId);
  std::vector<TrackRecord> tracks;
  while (s.step()) tracks.push_back(readTrack(s));
  return tracks;
}

namespace {
// Steps through all remaining rows; parameters must be bound before the call.
std::vector<TrackRecord> readTracks(db::Statement& s) {
  std::vector<TrackRecord> tracks;
  while (s.step()) tracks.push_back(readTrack(s));
  return tracks;
}

// Expects id, owner_id, name, release_type, release_date, artwork_key, created_at, in that order.
ReleaseRecord readRelease(db::Statement& s) {
  return ReleaseRecord{s.text(0),         s.text(1),         s.text(2),   s.text(3),
                       s.optionalText(4), s.optionalText(5), s.integer(6)};
}
}  // namespace

// Likes, saves and plays weigh the same: 2 likes, 1 save and 5 plays at or after since score 8.
// Separate subqueries keep the counts independent, where joining the three tables would multiply
// their rows. Tracks without activity score 0 and can still fill the list up to the limit.
std::vector<TrackRecord> CatalogRepo::trending(std::int64_t since, const std::optional<std::string>& viewerId,
                                               int limit) {
  auto s =
      db_.prepare(std::string("SELECT ") + kTrackColumns + " FROM tracks t WHERE " +
                  visibility::contentOf("t.owner_id", "?3") +
                  " ORDER BY "
                  "(SELECT COUNT(*) FROM track_likes l WHERE l.track_id = t.id AND l.created_at >= ?1) + "
                  "(SELECT COUNT(*) FROM track_saves v WHERE v.track_id = t.id AND v.created_at >= ?1) + "
                  "(SELECT COUNT(*) FROM track_plays p WHERE p.track_id = t.id AND p.created_at >= ?1) "
                  "DESC, t.created_at DESC, t.id LIMIT ?2");
  s.bind(1, since).bind(2, limit).bind(3, viewerId);
  return readTracks(s);
}

// Release dates are compared as text, so the order is chronological only for year-first forms:
// "2024-01-05" sorts above "2023-12-31". Equal dates fall back to created_at, then id.
std::vector<TrackRecord> CatalogRepo::newest(const std::optional<std::string>& viewerId, int limit) {
  auto s = db_.prepare(std::string("SELECT ") + kTrackColumns + " FROM tracks t WHERE " +
                       visibility::contentOf("t.owner_id", "?2") +
                       " ORDER BY COALESCE(t.release_date, '') DESC, t.created_at DESC, t.id LIMIT ?1");
  s.bind(1, limit).bind(2, viewerId);
  return readTracks(s);
}

// The same ?1 serves as liker and viewer. When it is NULL, the comparison with user_id matches no
// like, so nothing is excluded as already liked. Plays are counted over all time, unlike in
// trending.
std::vector<TrackRecord> CatalogRepo::forListener(const std::optional<std::string>& userId, int limit) {
  auto s = db_.prepare(std::string("SELECT ") + kTrackColumns +
                       " FROM tracks t WHERE NOT EXISTS (SELECT 1 FROM track_likes l WHERE l.user_id = ?1 "
                       "AND l.track_id = t.id) AND " +
                       visibility::contentOf("t.owner_id", "?1") +
                       " ORDER BY (SELECT COUNT(*) FROM track_plays p WHERE "
                       "p.track_id = t.id) DESC, t.name COLLATE NOCASE, t.id LIMIT ?2");
  s.bind(1, userId).bind(2, limit);
  return readTracks(s);
}

// Artists without an account are skipped, since visibility is decided on user_id. A like counts
// for every artist credited on the track, primary or not, and an artist with no likes can still be
// chosen when nobody scores higher.
std::optional<ArtistRecord> CatalogRepo::spotlightArtist(const std::optional<std::string>& viewerId) {
  auto s = db_.prepare(
      "SELECT a.id, a.user_id, a.username, a.display_name FROM artists a WHERE a.user_id IS NOT NULL "
      "AND EXISTS (SELECT 1 FROM track_artists ta WHERE ta.artist_id = a.id) AND " +
      visibility::contentOf("a.user_id", "?1") +
      " ORDER BY (SELECT COUNT(*) FROM track_likes l JOIN track_artists ta ON ta.track_id = l.track_id "
      "WHERE ta.artist_id = a.id) DESC, a.id LIMIT 1");
  s.bind(1, viewerId);
  if (!s.step()) return std::nullopt;
  return ArtistRecord{s.text(0), s.optionalText(1), s.text(2), s.text(3)};
}

// Counts credits flagged primary, regardless of who may see the tracks.
int CatalogRepo::primaryTrackCount(const std::string& artistId) {
  auto s = db_.prepare("SELECT COUNT(*) FROM track_artists WHERE artist_id = ? AND is_primary = 1");
  s.bindAll(artistId);
  s.step();
  return static_cast<int>(s.integer(0));
}

// Uses the same ordering as releasesOf, so the result equals that list's first element; change
// both together.
std::optional<ReleaseRecord> CatalogRepo::latestRelease(const std::string& ownerId) {
  auto s = db_.prepare(
      "SELECT id, owner_id, name, release_type, release_date, artwork_key, created_at FROM releases "
      "WHERE owner_id = ? ORDER BY COALESCE(release_date, '') DESC, id LIMIT 1");
  s.bindAll(ownerId);
  if (!s.step()) return std::nullopt;
  return readRelease(s);
}

std::vector<ReleaseRecord> CatalogRepo::releasesOf(const std::string& ownerId) {
  auto s = db_.prepare(
      "SELECT id, owner_id, name, release_type, release_date, artwork_key, created_at FROM releases "
      "WHERE owner_id = ? ORDER BY COALESCE(release_date, '') DESC, id");
  s.bindAll(ownerId);
  std::vector<ReleaseRecord> releases;
  while (s.step()) releases.push_back(readRelease(s));
  return releases;
}

// Ties on the date go straight to id; created_at plays no part here, unlike in newest.
std::vector<TrackRecord> CatalogRepo::looseTracksOf(const std::string& ownerId) {
  auto s = db_.prepare(std::string("SELECT ") + kTrackColumns +
                       " FROM tracks t WHERE t.owner_id = ? AND t.release_id IS NULL "
                       "ORDER BY COALESCE(t.release_date, '') DESC, t.id");
  s.bindAll(ownerId);
  return readTracks(s);
}

}  // namespace velko
