/*
 * Checks the SVG text generated for cover art and artist portraits. The tests do not draw
 * anything: they search the markup for elements, count them and compare whole strings. Between
 * them they require that the same input gives the same picture, that different names give
 * different ones, and that text from users ends up escaped.
 */
#include "artwork.hpp"

#include <gtest/gtest.h>

#include <set>

namespace velko::test {
namespace {

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(Artwork, CoversHaveGradientsShapesAndTheirTitleAndDifferByTitle) {
  const char* titles[] = {"Low Tide",  "Night Bus",     "Glass Garden", "Salt Air",       "Paper Moons",
                          "Neon Rain", "Quiet Engines", "Open Water",   "Harbour Lights", "Small Hours"};
  std::set<std::string> seen;
  for (const char* title : titles) {
    SCOPED_TRACE(title);
    const auto svg = synth::coverArtSvg(title, "Marisol Vega");
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
    EXPECT_EQ(svg.substr(svg.size() - 6), "</svg>");
    // The pattern leaves out the start of the element name so that linear and radial gradients
    // both count.
    EXPECT_GE(count(svg, "Gradient id="), 2);
    EXPECT_GE(count(svg, "<circle") + count(svg, "<path") + count(svg, "<polygon") + count(svg, "<rect"), 5);
    EXPECT_NE(svg.find(">Marisol Vega</text>"), std::string::npos);
    EXPECT_EQ(svg, synth::coverArtSvg(title, "Marisol Vega"));
    seen.insert(svg);
  }
  // A set drops duplicates, so its size equals the number of titles only if no two covers are
  // identical.
  EXPECT_EQ(seen.size(), std::size(titles));
  EXPECT_NE(synth::coverArtSvg("Low Tide", "Marisol Vega"), synth::coverArtSvg("Low Tide", "Northline"));
}

TEST(Artwork, LongTitlesWrapOntoTwoLinesAtASpace) {
  const auto svg = synth::coverArtSvg("Everything, Twice Over Again", "");
  // The break replaces the space: neither line keeps it, and the words stay whole.
  EXPECT_NE(svg.find(">Everything,</text>"), std::string::npos);
  EXPECT_NE(svg.find(">Twice Over Again</text>"), std::string::npos);
  EXPECT_EQ(count(svg, "<text"), 2);  // no subtitle line
}

TEST(Artwork, TextIsEscapedSoHostileTitlesCannotBreakTheMarkup) {
  const auto cover = synth::coverArtSvg("<script>&\"'", "A & B");
  EXPECT_EQ(cover.find("<script>"), std::string::npos);
  EXPECT_NE(cover.find("&lt;script&gt;&amp;&quot;&apos;"), std::string::npos);
  EXPECT_NE(cover.find(">A &amp; B</text>"), std::string::npos);
  const auto portrait = synth::portraitSvg("<b> &");
  // Portraits build their own markup, so escaping is checked for them separately.
  EXPECT_EQ(portrait.find("<b>"), std::string::npos);
}

TEST(Artwork, PortraitsShowInitialsAndDifferByName) {
  struct Case {
    const char* name;
    const char* initials;
  };
  // Initials come from the first and last word, so "The Velvet Hours" gives TH, and lower case is
  // raised. The accented letter takes two bytes in UTF-8 and must be kept whole, a digit can stand
  // as an initial, and a blank name falls back to a question mark.
  const Case cases[] = {
      {"Marisol Vega", "MV"}, {"Northline", "N"},  {"kepler bay", "KB"}, {"The Velvet Hours", "TH"},
      {"Ángel Ruiz", "ÁR"},   {"Wren 100%", "W1"}, {"  ", "?"}};
  std::set<std::string> seen;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(synth::initialsOf(c.name), c.initials);
    const auto svg = synth::portraitSvg(c.name);
    EXPECT_NE(svg.find(std::string(">") + c.initials + "</text>"), std::string::npos);
    EXPECT_NE(svg.find("radialGradient"), std::string::npos);
    seen.insert(svg);
  }
  EXPECT_EQ(seen.size(), std::size(cases));
}

}  // namespace
}  // namespace velko::test
