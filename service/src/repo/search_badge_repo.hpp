#pragma once
// Badges offered among the search suggestions: short curated words that run a full search.
#include <string>
#include <vector>

#include "db/sqlite.hpp"

namespace velko {

struct SearchBadge {
  std::string id;
  std::string title;
  std::string subtitle;
};

class SearchBadgeRepo {
 public:
  explicit SearchBadgeRepo(db::Database& db) : db_(db) {}

  void upsert(const SearchBadge& badge);
  // Badges whose title starts with the text or has a word starting with it, ignoring case.
  std::vector<SearchBadge> search(const std::string& text, int limit);

 private:
  db::Database& db_;
};

}  // namespace velko
