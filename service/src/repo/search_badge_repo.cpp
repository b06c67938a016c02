/*
 * Keeps search badges and finds them by title, taking both the filter and the ranking from the
 * shared text matching helpers.
 */
#include "repo/search_badge_repo.hpp"

#include "repo/text_match.hpp"

namespace velko {

// A badge whose id already exists is rewritten in place, so repeating the call never adds a second
// row.
void SearchBadgeRepo::upsert(const SearchBadge& badge) {
  db_.prepare(
         "INSERT INTO search_badges (id, title, subtitle) VALUES (?,?,?) ON CONFLICT(id) DO UPDATE SET "
         "title = excluded.title, subtitle = excluded.subtitle")
      .bindAll(badge.id, badge.title, badge.subtitle)
      .run();
}

std::vector<SearchBadge> SearchBadgeRepo::search(const std::string& text, int limit) {
  const auto patterns = match::patterns(text);
  // Titles starting with the text sort ahead of those matching at a later word; then the title
  // decides, ignoring case, and the id settles equal titles so the order is stable. The parameters
  // are numbered because ?1 occurs in both the filter and the ordering.
  auto s = db_.prepare("SELECT id, title, subtitle FROM search_badges WHERE " + match::clause("title") +
                       " ORDER BY " + match::prefixFirst("title") + ", title COLLATE NOCASE, id LIMIT ?3");
  s.bind(1, patterns.prefix).bind(2, patterns.word).bind(3, limit);
  std::vector<SearchBadge> rows;
  while (s.step()) rows.push_back(SearchBadge{s.text(0), s.text(1), s.text(2)});
  return rows;
}

}  // namespace velko
