#include "api/search_text.hpp"

#include <gtest/gtest.h>

#include "auth/validation.hpp"

namespace velko::test {
namespace {

TEST(SearchText, IsTrimmedWithInnerSpaceRunsMadeOne) {
  struct Case {
    const char* raw;
    const char* understood;
  };
  const Case cases[] = {
      {"", ""},
      {"   \t\n ", ""},
      {"  night  bus ", "night bus"},
      {"a\t\tb\nc", "a b c"},
      {"100% \"real\" o'clock_", "100% \"real\" o'clock_"},
      {"Café  Ñu", "Café Ñu"},
      {"\u200B\u3000\u2060", ""},
      {"\u00A0night\u200B\u3000bus\uFEFF", "night bus"},
  };
  for (const auto& c : cases) EXPECT_EQ(search::understood(c.raw), c.understood) << c.raw;
}

TEST(SearchText, LongTextIsCutAtACharacterBoundary) {
  EXPECT_EQ(search::understood(std::string(500, 'x')), std::string(search::kMaxCharacters, 'x'));
  // Two-byte characters: the cut never splits one.
  std::string accents;
  for (int i = 0; i < 300; ++i) accents += "é";
  const auto cut = search::understood(accents);
  EXPECT_EQ(rules::characterCount(cut), search::kMaxCharacters);
  EXPECT_EQ(cut.size(), 2 * search::kMaxCharacters);
  // A space that would be the last character is dropped rather than kept trailing.
  const auto words = search::understood(std::string(99, 'a') + " bbb");
  EXPECT_EQ(words, std::string(99, 'a'));
}

}  // namespace
}  // namespace velko::test
