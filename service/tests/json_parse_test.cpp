// Reading JSON from peers with a bound on nesting.
#include "core/json_parse.hpp"

#include <gtest/gtest.h>

namespace velko {
namespace {

// nestedArrays(2) gives "[[]]", which is two levels deep.
std::string nestedArrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonParse, NestingUpToTheBoundParsesAndPastItIsRefused) {
  using Outcome = ParsedJson::Outcome;
  // An object counts as a level too, so one around kJsonMaxDepth - 1 arrays sits exactly on the
  // bound. The 100000 unclosed brackets are also malformed, but depth is what gets reported; "[["
  // stays within the bound and is Malformed.
  const std::pair<std::string, Outcome> cases[] = {
      {"{}", Outcome::Parsed},
      {"7", Outcome::Parsed},
      {nestedArrays(kJsonMaxDepth), Outcome::Parsed},
      {R"({"a":)" + nestedArrays(kJsonMaxDepth - 1) + "}", Outcome::Parsed},
      {nestedArrays(kJsonMaxDepth + 1), Outcome::TooDeep},
      {R"({"a":)" + nestedArrays(kJsonMaxDepth) + "}", Outcome::TooDeep},
      {std::string(100000, '['), Outcome::TooDeep},
      {nestedArrays(100000), Outcome::TooDeep},
      {"[[", Outcome::Malformed},
      {"", Outcome::Malformed},
      {"{\"a\":1,}", Outcome::Malformed},
  };
  for (const auto& [text, outcome] : cases) {
    const auto parsed = parseJson(text);
    // Some texts run to 200000 characters, so a failure prints only the start.
    EXPECT_EQ(parsed.outcome, outcome) << text.substr(0, 80);
    EXPECT_EQ(parsed.parsed(), outcome == Outcome::Parsed);
    // A refused text leaves no partly built value behind.
    if (outcome != Outcome::Parsed) EXPECT_TRUE(parsed.value.is_null());
  }
}

TEST(JsonParse, ASmallerBoundCanBeAsked) {
  EXPECT_TRUE(parseJson("[[1]]", 2).parsed());
  EXPECT_EQ(parseJson("[[[1]]]", 2).outcome, ParsedJson::Outcome::TooDeep);
}

TEST(JsonParse, DepthCountsContainers) {
  EXPECT_EQ(jsonDepth(nlohmann::json(3)), 0);
  EXPECT_EQ(jsonDepth(nlohmann::json::array()), 1);
  // The deepest path is object, array, object, array, which makes 4; the object under "c" is a
  // sibling and adds nothing.
  EXPECT_EQ(jsonDepth(parseJson(R"({"a":[1,{"b":[]}],"c":{}})").value), 4);
  EXPECT_EQ(jsonDepth(parseJson(nestedArrays(kJsonMaxDepth)).value), kJsonMaxDepth);
}

}  // namespace
}  // namespace velko
