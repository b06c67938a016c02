#pragma once
#include <string>
#include <string_view>

namespace velko {

// Decodes %XX escapes into bytes; a '%' not followed by two hex digits stays as it is.
std::string percent_decode_bytes(std::string_view text);

// Replaces every invalid UTF-8 sequence with U+FFFD (one per maximal invalid prefix).
std::string utf8_lossy(std::string_view bytes);

// Percent-decodes as UTF-8; invalid sequences become the replacement character.
inline std::string percent_decode_utf8_lossy(std::string_view text) {
  return utf8_lossy(percent_decode_bytes(text));
}

}  // namespace velko
