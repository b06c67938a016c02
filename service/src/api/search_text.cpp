/*
 * Rebuilds the text in one pass over its bytes, holding each blank run back as a pending space
 * until another character follows, so none is left at the end.
 */
#include "api/search_text.hpp"

#include "core/blank_text.hpp"

namespace velko::search {

namespace {
// UTF-8 continuation bytes (10xxxxxx) are copied but not counted.
bool startsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }
}  // namespace

std::string understood(const std::string& raw) {
  std::string out;
  std::size_t characters = 0;
  bool pendingSpace = false;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (const auto blank = text::blankLengthAt(raw, i)) {
      pendingSpace = !out.empty();
      // A blank may span several bytes; the loop's own step covers the last one.
      i += blank - 1;
      continue;
    }
    if (startsCharacter(c)) {
      // The pending space counts too: after 99 characters, a space and a letter would make 101, so
      // the text ends at 99.
      if (characters + (pendingSpace ? 1 : 0) >= kMaxCharacters) break;
      if (pendingSpace) {
        out.push_back(' ');
        ++characters;
        pendingSpace = false;
      }
      ++characters;
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace velko::search
