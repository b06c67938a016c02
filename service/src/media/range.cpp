/*
 * Reads a Range header against a known object size and yields inclusive positions. Text it cannot
 * read, or a list of ranges, falls back to the whole object, while a readable range that selects
 * nothing is unsatisfiable. Partial results lie within the object, so callers can compute last -
 * first + 1 directly.
 */
#include "media/range.hpp"

#include <algorithm>
#include <charconv>
#include <optional>

namespace velko {

namespace {
// Digits only, up to the largest 64-bit number; anything else is none.
std::optional<std::uint64_t> parseNumber(const std::string& text) {
  std::uint64_t value = 0;
  const auto* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first non-digit, so ptr short of end means trailing text such as
  // "12x". Overflow shows up in error.
  if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
}  // namespace

ByteRange parseRange(const std::string& header, std::uint64_t size) {
  ByteRange whole;
  const std::string prefix = "bytes=";
  if (header.compare(0, prefix.size(), prefix) != 0) return whole;
  const auto spec = trim(header.substr(prefix.size()));
  if (spec.find(',') != std::string::npos) return whole;
  const auto dash = spec.find('-');
  if (dash == std::string::npos) return whole;
  const auto startText = trim(spec.substr(0, dash));
  const auto endText = trim(spec.substr(dash + 1));

  ByteRange range{ByteRange::Kind::Partial, 0, 0};
  if (startText.empty()) {  // suffix: the last n bytes
    auto count = parseNumber(endText);
    if (!count) return whole;
    // Must come before size - 1 below, which would wrap around for an empty object.
    if (*count == 0 || size == 0) return {ByteRange::Kind::Unsatisfiable};
    // For 1000 bytes, "-200" gives 800 to 999, and "-5000" gives everything from 0.
    range.first = *count >= size ? 0 : size - *count;
    range.last = size - 1;
    return range;
  }
  auto start = parseNumber(startText);
  if (!start) return whole;
  if (endText.empty()) {
    range.last = size == 0 ? 0 : size - 1;
  } else {
    auto end = parseNumber(endText);
    if (!end || *end < *start) return whole;
    // The end is cut to the object: "900-2000" of 1000 bytes becomes 900 to 999.
    range.last = size == 0 ? 0 : std::min(*end, size - 1);
  }
  // Tested after the end has been read, so "5000-x" counts as malformed and not as out of range.
  if (*start >= size) return {ByteRange::Kind::Unsatisfiable};
  range.first = *start;
  return range;
}

}  // namespace velko
