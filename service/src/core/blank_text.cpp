#include "core/blank_text.hpp"

#include <optional>
#include <utility>

namespace velko::text {

namespace {
// Inclusive ranges, in order: White_Space, then the default-ignorable characters that stand on
// their own (the Mongolian vowel separator, but not the free variation selectors around it).
constexpr std::pair<char32_t, char32_t> kBlank[] = {
    {0x0009, 0x000D}, {0x0020, 0x0020}, {0x0085, 0x0085}, {0x00A0, 0x00A0},   {0x00AD, 0x00AD},
    {0x034F, 0x034F}, {0x061C, 0x061C}, {0x115F, 0x1160}, {0x1680, 0x1680},   {0x17B4, 0x17B5},
    {0x180E, 0x180E}, {0x2000, 0x200F}, {0x2028, 0x202F}, {0x205F, 0x206F},   {0x3000, 0x3000},
    {0x3164, 0x3164}, {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
};

struct Decoded {
  char32_t codePoint;
  std::size_t length;
};

// The code point that starts at `at`; none for bytes that are not well-formed UTF-8.
std::optional<Decoded> decodeAt(const std::string& s, std::size_t at) {
  const auto lead = static_cast<unsigned char>(s[at]);
  std::size_t length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
  if (length == 0 || at + length > s.size()) return std::nullopt;
  char32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(s[at + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (next & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};  // shorter forms are not UTF-8
  if (value < kSmallest[length] || value > 0x10FFFF) return std::nullopt;
  return Decoded{value, length};
}

// The start of the last character before `end` (a lead byte, or any byte that is no continuation).
std::size_t previousStart(const std::string& s, std::size_t end) {
  std::size_t at = end - 1;
  while (at > 0 && end - at < 4 && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) --at;
  return at;
}
}  // namespace

bool isBlank(char32_t codePoint) {
  for (const auto& [first, last] : kBlank)
    if (codePoint >= first && codePoint <= last) return true;
  return false;
}

std::size_t blankLengthAt(const std::string& utf8, std::size_t at) {
  if (at >= utf8.size()) return 0;
  const auto decoded = decodeAt(utf8, at);
  return decoded && isBlank(decoded->codePoint) ? decoded->length : 0;
}

std::string trimBlank(const std::string& utf8) {
  std::size_t first = 0;
  while (const auto length = blankLengthAt(utf8, first)) first += length;
  std::size_t end = utf8.size();
  while (end > first) {
    const auto start = previousStart(utf8, end);
    if (start < first || blankLengthAt(utf8, start) != end - start) break;
    end = start;
  }
  return utf8.substr(first, end - first);
}

}  // namespace velko::text
