#pragma once
// Trending external-catalogue records: a score from the likes, saves, follows and plays within a
// window, then the newest, then the id, all descending. Pages continue strictly after a cursor of
// those three values, so that no record is skipped or repeated while the scores stand still.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/sqlite.hpp"
#include "repo/catalog_mark_repo.hpp"

namespace velko {

struct TrendingCursor {
  std::int64_t score = 0;
  std::int64_t createdAt = 0;
  std::string id;
};

struct TrendingEntry {
  std::string id;
  std::int64_t score = 0;
  std::int64_t createdAt = 0;
};

class CatalogTrendingRepo {
 public:
  explicit CatalogTrendingRepo(db::Database& db) : db_(db) {}

  // Scores count activity at or after `since`. Records without activity follow with score 0.
  std::vector<TrendingEntry> page(CatalogTarget target, std::int64_t since,
                                  const std::optional<TrendingCursor>& after, int limit);

 private:
  db::Database& db_;
};

}  // namespace velko
