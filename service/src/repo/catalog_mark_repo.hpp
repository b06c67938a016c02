#pragma once
// What listeners do with external-catalogue records: like and save songs and albums, follow
// artists, play songs. Marks are one per listener, record and kind. A listener's likes (and
// saves) of songs share one clock with the likes (saves) of the service's own tracks: a new mark is
// placed after the listener's newest one of that kind in either catalogue, so that the time alone
// orders and pages the merged list.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/sqlite.hpp"

namespace velko {

enum class CatalogTarget { Song, Album, Artist };
enum class CatalogMark { Like, Save, Follow };

struct MarkedRecord {
  std::string id;
  std::int64_t markedAt = 0;
};

class CatalogMarkRepo {
 public:
  explicit CatalogMarkRepo(db::Database& db) : db_(db) {}

  // Both are idempotent; true when something changed.
  bool mark(CatalogMark kind, CatalogTarget target, const std::string& userId, const std::string& id,
            std::int64_t now);
  bool unmark(CatalogMark kind, CatalogTarget target, const std::string& userId, const std::string& id);
  bool isMarked(CatalogMark kind, CatalogTarget target, const std::string& userId, const std::string& id);
  int count(CatalogMark kind, CatalogTarget target, const std::string& id);
  // The listener's marked records, newest first, strictly older than `before` when given.
  std::vector<MarkedRecord> marked(CatalogMark kind, CatalogTarget target, const std::string& userId,
                                   std::optional<std::int64_t> before, int limit);

  void recordPlay(const std::string& songId, const std::optional<std::string>& userId, std::int64_t at);
  int playCount(const std::string& songId);

 private:
  db::Database& db_;
};

// Stored names of the enums (fixed words, never input).
const char* targetName(CatalogTarget target);
const char* markName(CatalogMark kind);

}  // namespace velko
