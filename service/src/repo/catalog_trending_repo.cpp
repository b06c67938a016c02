/*
 * Ranks catalogue records of one kind in a single query. page() joins the table name from sqlFor
 * and the score expression from scoreSql into the SQL text, while the caller's values go in as
 * bound parameters, so the text holds nothing but fixed strings. Scores are counted anew on each
 * call.
 */
#include "repo/catalog_trending_repo.hpp"

namespace velko {

namespace {
// Fixed SQL per kind of record: its table, and the activity on it and on its songs.
struct TrendingSql {
  const char* table;
  const char* songOwnerColumn;  // the songs' column naming the record; null for songs themselves
};

TrendingSql sqlFor(CatalogTarget target) {
  switch (target) {
    case CatalogTarget::Song:
      return {"catalog_songs", nullptr};
    case CatalogTarget::Album:
      return {"catalog_albums", "album_id"};
    case CatalogTarget::Artist:
      return {"catalog_artists", "artist_id"};
  }
  return {"catalog_songs", nullptr};
}

// The expression relies on its surroundings: page() must alias the table as r and bind the kind to
// ?1 and the window start to ?2.
std::string scoreSql(CatalogTarget target) {
  const auto sql = sqlFor(target);
  std::string score =
      "(SELECT COUNT(*) FROM catalog_marks m WHERE m.target_type = ?1 AND m.target_id = r.id "
      "AND m.created_at >= ?2)";
  if (!sql.songOwnerColumn) {
    score += " + (SELECT COUNT(*) FROM catalog_plays p WHERE p.song_id = r.id AND p.created_at >= ?2)";
  } else {
    const std::string owner = sql.songOwnerColumn;
    // Songs' activity is added to the record's own marks: an album with 2 marks, whose songs have
    // 3 marks and 10 plays, scores 15.
    score +=
        " + (SELECT COUNT(*) FROM catalog_marks m JOIN catalog_songs s ON s.id = m.target_id "
        "WHERE m.target_type = 'song' AND s." +
        owner + " = r.id AND m.created_at >= ?2)";
    score += " + (SELECT COUNT(*) FROM catalog_plays p JOIN catalog_songs s ON s.id = p.song_id WHERE s." +
             owner + " = r.id AND p.created_at >= ?2)";
  }
  return score;
}
}  // namespace

std::vector<TrendingEntry> CatalogTrendingRepo::page(CatalogTarget target, std::int64_t since,
                                                     const std::optional<TrendingCursor>& after, int limit) {
  // The inner SELECT names the score so that the outer WHERE can compare it.
  auto s =
      db_.prepare(std::string("SELECT id, score, created_at FROM (SELECT r.id AS id, r.created_at AS "
                              "created_at, ") +
                  scoreSql(target) + " AS score FROM " + sqlFor(target).table +
                  " r) WHERE ?3 IS NULL OR score < ?3 OR (score = ?3 AND (created_at < ?4 OR "
                  "(created_at = ?4 AND id < ?5))) ORDER BY score DESC, created_at DESC, id DESC LIMIT ?6");
  s.bind(1, targetName(target)).bind(2, since);
  // A null ?3 turns the cursor condition off for the first page.
  if (after)
    s.bind(3, after->score).bind(4, after->createdAt).bind(5, after->id);
  else
    s.bind(3, nullptr).bind(4, nullptr).bind(5, nullptr);
  s.bind(6, limit);
  std::vector<TrendingEntry> rows;
  while (s.step()) rows.push_back(TrendingEntry{s.text(0), s.integer(1), s.integer(2)});
  return rows;
}

}  // namespace velko
