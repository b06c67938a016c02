/*
 * Builds the LIKE patterns and SQL fragments for name searches; the text is escaped before
 * wildcards are added, so only the added ones act as wildcards.
 */
#include "repo/text_match.hpp"

namespace velko {

std::string escapeLike(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // The backslash is escaped too, since it is the escape character itself: 50%_a becomes
    // 50\%\_a.
    if (c == '%' || c == '_' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

namespace match {

// For "lo" the patterns are "lo%" and "% lo%"; the space makes the second match only at a later
// word.
Patterns patterns(const std::string& text) {
  const auto escaped = escapeLike(text);
  return Patterns{escaped + "%", "% " + escaped + "%"};
}

std::string clause(const char* column) {
  const std::string c = column;
  return "(" + c + " LIKE ?1 ESCAPE '\\' OR " + c + " LIKE ?2 ESCAPE '\\')";
}

// LIKE gives 1 or 0, so DESC puts prefix matches first.
std::string prefixFirst(const char* column) {
  return "(" + std::string(column) + " LIKE ?1 ESCAPE '\\') DESC";
}

}  // namespace match
}  // namespace velko
