#pragma once
// How searches match names: the text is a prefix of the name or of one of its words, ignoring
// case (ASCII letters, as SQLite's LIKE does). Wildcards in the text match literally.
// Statements that use `clause` bind the prefix pattern as ?1 and the word pattern as ?2.
#include <string>

namespace velko {

// Escapes LIKE wildcards so that user text matches literally (with ESCAPE '\').
std::string escapeLike(const std::string& text);

namespace match {

struct Patterns {
  std::string prefix;  // "text%"
  std::string word;    // "% text%"
};

Patterns patterns(const std::string& text);
// "(column LIKE ?1 ... OR column LIKE ?2 ...)"; `column` is a name written in code, never input.
std::string clause(const char* column);
// An ORDER BY term that puts names starting with the text first.
std::string prefixFirst(const char* column);

}  // namespace match
}  // namespace velko
