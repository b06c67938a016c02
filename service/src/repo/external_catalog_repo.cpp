/*
 * Stores and reads catalogue artists, albums and songs in three SQLite tables. Writes are upserts
 * keyed on the service's own id, so importing a record again refreshes the stored row. Reads build
 * a SELECT from a shared column list, bind the arguments and turn rows into records with the
 * matching reader function, which means that a list and its reader have to change together. Single
 * lookups give nullopt when no row fits, and list queries give an empty vector. Searches take
 * their WHERE and ORDER BY parts from the match helpers.
 */
#include "repo/external_catalog_repo.hpp"

#include "repo/text_match.hpp"

namespace velko {

namespace {
// The order here fixes the column indexes in readArtist and the bindAll order in upsertArtist, and
// the number of columns has to equal the number of placeholders there.
const char* kArtistColumns = "id, source, source_id, name, image_key, has_full_discography, created_at";
const char* kAlbumColumns = "id, source, source_id, artist_id, name, artwork_key, release_date, created_at";
// Eleven columns, matched by eleven placeholders in upsertSong and by indexes 0 to 10 in readSong.
const char* kSongColumns =
    "id, source, source_id, artist_id, album_id, track_number, name, artwork_key, preview_key, release_date, "
    "created_at";

// Needs a statement that has just stepped onto a row. The struct is filled by position, so the
// field order of ExternalArtist matters as much as the column order.
ExternalArtist readArtist(db::Statement& s) {
  return ExternalArtist{s.text(0),         s.text(1),         s.text(2),   s.text(3),
                        s.optionalText(4), s.integer(5) != 0, s.integer(6)};
}

ExternalAlbum readAlbum(db::Statement& s) {
  return ExternalAlbum{s.text(0), s.text(1),         s.text(2),         s.optionalText(3),
                       s.text(4), s.optionalText(5), s.optionalText(6), s.integer(7)};
}

// Artist, album, artwork, preview and release date may be NULL and become nullopt; the other
// columns are read as plain values.
ExternalSong readSong(db::Statement& s) {
  return ExternalSong{s.text(0),         s.text(1),         s.text(2),
                      s.optionalText(3), s.optionalText(4), static_cast<int>(s.integer(5)),
                      s.text(6),         s.optionalText(7), s.optionalText(8),
                      s.optionalText(9), s.integer(10)};
}
}  // namespace

// created_at is not in the update list, so a row first stored at 100 and upserted again at 200
// still says 100. has_full_discography is in the list, so an upsert replaces whatever
// setFullDiscography wrote before.
void ExternalCatalogRepo::upsertArtist(const ExternalArtist& a) {
  db_.prepare(std::string("INSERT INTO catalog_artists (") + kArtistColumns +
              ") VALUES (?,?,?,?,?,?,?) ON CONFLICT(id) DO UPDATE SET source = excluded.source, "
              "source_id = excluded.source_id, name = excluded.name, image_key = excluded.image_key, "
              "has_full_discography = excluded.has_full_discography")
      .bindAll(a.id, a.source, a.sourceId, a.name, a.imageKey, a.hasFullDiscography, a.createdAt)
      .run();
}

// The conflict target is id alone; an album with the same source and source_id under another id is
// not merged by this clause. Callers pass the complete record, because a nullopt field overwrites
// a stored value with NULL.
void ExternalCatalogRepo::upsertAlbum(const ExternalAlbum& a) {
  db_.prepare(std::string("INSERT INTO catalog_albums (") + kAlbumColumns +
              ") VALUES (?,?,?,?,?,?,?,?) ON CONFLICT(id) DO UPDATE SET source = excluded.source, "
              "source_id = excluded.source_id, artist_id = excluded.artist_id, name = excluded.name, "
              "artwork_key = excluded.artwork_key, release_date = excluded.release_date")
      .bindAll(a.id, a.source, a.sourceId, a.artistId, a.name, a.artworkKey, a.releaseDate, a.createdAt)
      .run();
}

// Works like upsertAlbum, including the clearing of optional columns that the new record leaves
// empty.
void ExternalCatalogRepo::upsertSong(const ExternalSong& s) {
  db_.prepare(
         std::string("INSERT INTO catalog_songs (") + kSongColumns +
         ") VALUES (?,?,?,?,?,?,?,?,?,?,?) ON CONFLICT(id) DO UPDATE SET source = excluded.source, "
         "source_id = excluded.source_id, artist_id = excluded.artist_id, album_id = excluded.album_id, "
         "track_number = excluded.track_number, name = excluded.name, artwork_key = excluded.artwork_key, "
         "preview_key = excluded.preview_key, release_date = excluded.release_date")
      .bindAll(s.id, s.source, s.sourceId, s.artistId, s.albumId, s.trackNumber, s.name, s.artworkKey,
               s.previewKey, s.releaseDate, s.createdAt)
      .run();
}

std::optional<ExternalArtist> ExternalCatalogRepo::artistById(const std::string& id) {
  auto s = db_.prepare(std::string("SELECT ") + kArtistColumns + " FROM catalog_artists WHERE id = ?");
  s.bindAll(id);
  if (!s.step()) return std::nullopt;
  return readArtist(s);
}

std::optional<ExternalArtist> ExternalCatalogRepo::artistBySource(const std::string& source,
                                                                  const std::string& sourceId) {
  auto s = db_.prepare(std::string("SELECT ") + kArtistColumns +
                       " FROM catalog_artists WHERE source = ? AND source_id = ?");
  s.bindAll(source, sourceId);
  if (!s.step()) return std::nullopt;
  return readArtist(s);
}

std::optional<ExternalAlbum> ExternalCatalogRepo::albumById(const std::string& id) {
  auto s = db_.prepare(std::string("SELECT ") + kAlbumColumns + " FROM catalog_albums WHERE id = ?");
  s.bindAll(id);
  if (!s.step()) return std::nullopt;
  return readAlbum(s);
}

std::optional<ExternalAlbum> ExternalCatalogRepo::albumBySource(const std::string& source,
                                                                const std::string& sourceId) {
  auto s = db_.prepare(std::string("SELECT ") + kAlbumColumns +
                       " FROM catalog_albums WHERE source = ? AND source_id = ?");
  s.bindAll(source, sourceId);
  if (!s.step()) return std::nullopt;
  return readAlbum(s);
}

std::optional<ExternalSong> ExternalCatalogRepo::songBySource(const std::string& source,
                                                              const std::string& sourceId) {
  auto s = db_.prepare(std::string("SELECT ") + kSongColumns +
                       " FROM catalog_songs WHERE source = ? AND source_id = ?");
  s.bindAll(source, sourceId);
  if (!s.step()) return std::nullopt;
  return readSong(s);
}

// Songs with equal track numbers, such as the default 0, fall back to id order, so repeated calls
// list them alike.
std::vector<ExternalSong> ExternalCatalogRepo::albumSongs(const std::string& albumId) {
  auto s = db_.prepare(std::string("SELECT ") + kSongColumns +
                       " FROM catalog_songs WHERE album_id = ? ORDER BY track_number, id");
  s.bindAll(albumId);
  std::vector<ExternalSong> rows;
  while (s.step()) rows.push_back(readSong(s));
  return rows;
}

// Newest release first, then track order within one date. SQLite sorts NULL below every other
// value, so under DESC the songs without a release date come last.
std::vector<ExternalSong> ExternalCatalogRepo::artistSongs(const std::string& artistId) {
  auto s =
      db_.prepare(std::string("SELECT ") + kSongColumns +
                  " FROM catalog_songs WHERE artist_id = ? ORDER BY release_date DESC, track_number, id");
  s.bindAll(artistId);
  std::vector<ExternalSong> rows;
  while (s.step()) rows.push_back(readSong(s));
  return rows;
}

std::vector<ExternalAlbum> ExternalCatalogRepo::artistAlbums(const std::string& artistId) {
  auto s = db_.prepare(std::string("SELECT ") + kAlbumColumns +
                       " FROM catalog_albums WHERE artist_id = ? ORDER BY release_date DESC, id");
  s.bindAll(artistId);
  std::vector<ExternalAlbum> rows;
  while (s.step()) rows.push_back(readAlbum(s));
  return rows;
}

int ExternalCatalogRepo::songCount() {
  auto s = db_.prepare("SELECT COUNT(*) FROM catalog_songs");
  // COUNT(*) without grouping yields exactly one row even for an empty table, so the result of
  // step needs no check.
  s.step();
  return static_cast<int>(s.integer(0));
}

int ExternalCatalogRepo::albumCount() {
  auto s = db_.prepare("SELECT COUNT(*) FROM catalog_albums");
  s.step();
  return static_cast<int>(s.integer(0));
}

// Changes nothing, and reports nothing, when no artist has this id.
void ExternalCatalogRepo::setFullDiscography(const std::string& artistId, bool full) {
  db_.prepare("UPDATE catalog_artists SET has_full_discography = ? WHERE id = ?")
      .bindAll(full, artistId)
      .run();
}

std::optional<ExternalSong> ExternalCatalogRepo::songById(const std::string& id) {
  auto s = db_.prepare(std::string("SELECT ") + kSongColumns + " FROM catalog_songs WHERE id = ?");
  s.bindAll(id);
  if (!s.step()) return std::nullopt;
  return readSong(s);
}

// A song qualifies by its own name or by belonging to an artist whose name matches. Ordering looks
// at the song's name only, so a song found through its artist is ranked by its own title.
std::vector<ExternalSong> ExternalCatalogRepo::searchSongs(const std::string& text, int limit) {
  const auto patterns = match::patterns(text);
  // The match clause appears twice, and the numbered parameters let both copies share the same
  // bound patterns. Inside the subquery the bare column "name" resolves to catalog_artists, the
  // innermost table, while outside it means the song's name.
  auto s = db_.prepare(std::string("SELECT ") + kSongColumns + " FROM catalog_songs WHERE " +
                       match::clause("name") + " OR artist_id IN (SELECT id FROM catalog_artists WHERE " +
                       match::clause("name") + ") ORDER BY " + match::prefixFirst("name") +
                       ", name COLLATE NOCASE, id LIMIT ?3");
  // Bound by number, since the limit is written as ?3 in the SQL; the pattern order has to agree
  // with what the match helpers generate. SQLite reads a negative limit as no limit.
  s.bind(1, patterns.prefix).bind(2, patterns.word).bind(3, limit);
  std::vector<ExternalSong> rows;
  while (s.step()) rows.push_back(readSong(s));
  return rows;
}

// Same query shape as searchSongs, over albums. The final id in the ordering settles ties between
// albums whose names differ only in ASCII case.
std::vector<ExternalAlbum> ExternalCatalogRepo::searchAlbums(const std::string& text, int limit) {
  const auto patterns = match::patterns(text);
  auto s = db_.prepare(std::string("SELECT ") + kAlbumColumns + " FROM catalog_albums WHERE " +
                       match::clause("name") + " OR artist_id IN (SELECT id FROM catalog_artists WHERE " +
                       match::clause("name") + ") ORDER BY " + match::prefixFirst("name") +
                       ", name COLLATE NOCASE, id LIMIT ?3");
  s.bind(1, patterns.prefix).bind(2, patterns.word).bind(3, limit);
  std::vector<ExternalAlbum> rows;
  while (s.step()) rows.push_back(readAlbum(s));
  return rows;
}

// Artists match by their own name only, so the clause is used once and no subquery is needed.
std::vector<ExternalArtist> ExternalCatalogRepo::searchArtists(const std::string& text, int limit) {
  const auto patterns = match::patterns(text);
  auto s = db_.prepare(std::string("SELECT ") + kArtistColumns + " FROM catalog_artists WHERE " +
                       match::clause("name") + " ORDER BY " + match::prefixFirst("name") +
                       ", name COLLATE NOCASE, id LIMIT ?3");
  s.bind(1, patterns.prefix).bind(2, patterns.word).bind(3, limit);
  std::vector<ExternalArtist> rows;
  while (s.step()) rows.push_back(readArtist(s));
  return rows;
}

}  // namespace velko
