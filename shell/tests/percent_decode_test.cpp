/*
 * Checks the exact bytes percent_decode_utf8_lossy returns for valid escapes, broken escapes left
 * as typed, bytes that are not UTF-8, and an encoded NUL.
 */
#include "core/percent_decode.hpp"

#include <gtest/gtest.h>

namespace velko {
namespace {

struct Case {
  const char* input;
  std::string expected;
};

TEST(PercentDecode, DecodesEscapesAndKeepsMalformedOnes) {
  const Case cases[] = {
      {"/brand/logo%2Epng", "/brand/logo.png"},
      {"/a%20b", "/a b"},
      {"%2e%2e/%2F",
       "../"
       "/"},
      {"100%", "100%"},
      {"%zz%4", "%zz%4"},
      {"%c3%a9t%C3%A9", "\xC3\xA9t\xC3\xA9"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(percent_decode_utf8_lossy(c.input), c.expected) << c.input;
}

TEST(PercentDecode, InvalidUtf8BecomesReplacementCharacter) {
  // The number of replacements matters: %e2%82 is a valid start cut short and gives one, while
  // neither byte of %c0%af can begin a character, so each gives its own.
  const std::string r = "\xEF\xBF\xBD";
  const Case cases[] = {
      {"%ff", r},
      {"a%c3", "a" + r},                // truncated two-byte sequence
      {"%e2%82", r},                    // truncated three-byte sequence: one replacement
      {"%c0%af", r + r},                // overlong encoding
      {"%ed%a0%80", r + r + r},         // surrogate
      {"%f4%90%80%80", r + r + r + r},  // above U+10FFFF
      {"x%80y", "x" + r + "y"},
  };
  for (const auto& c : cases) EXPECT_EQ(percent_decode_utf8_lossy(c.input), c.expected) << c.input;
}

TEST(PercentDecode, KeepsDecodedNulByte) {
  // A NUL would cut short an expected value built from a literal, so the length and middle byte
  // are checked instead.
  std::string decoded = percent_decode_utf8_lossy("a%00b");
  ASSERT_EQ(decoded.size(), 3u);
  EXPECT_EQ(decoded[1], '\0');
}

}  // namespace
}  // namespace velko
