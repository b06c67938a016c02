/*
 * Checks the generated SVG covers and portraits as plain text, by searching and counting pieces of
 * markup. The pictures must be repeatable, differ by name, carry no lettering and let nothing of
 * the given names through. No service is needed, as the synth functions are called directly.
 */
#include "artwork.hpp"

#include <gtest/gtest.h>

#include <set>

namespace velko::test {
namespace {

int count(const std::string& text, const std::string& part) {
  int n = 0;
  // Moves on by one character after a match, so overlapping matches count too: "aa" is found twice
  // in "aaa".
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The interface writes titles and names beside the pictures; a picture that carried them too would
// show them twice, or cropped where a grid cuts the picture square.
bool drawsLettering(const std::string& svg) {
  for (const char* element : {"<text", "<tspan", "<textPath", "font-family", "<foreignObject", "<image"})
    if (svg.find(element) != std::string::npos) return true;
  return false;
}

TEST(Artwork, CoversAreGradientsShapesAndTextureWithoutLetteringAndDifferByRelease) {
  const char* titles[] = {"Low Tide",  "Night Bus",     "Glass Garden", "Salt Air",       "Paper Moons",
                          "Neon Rain", "Quiet Engines", "Open Water",   "Harbour Lights", "Small Hours"};
  std::set<std::string> seen;
  for (const char* title : titles) {
    SCOPED_TRACE(title);
    const auto svg = synth::coverArtSvg(title, "Marisol Vega");
    // A result of 0 means the text begins with this tag, not merely that it contains it.
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
    EXPECT_EQ(svg.substr(svg.size() - 6), "</svg>");
    // Matches linear and radial gradients alike.
    EXPECT_GE(count(svg, "Gradient id="), 2);
    EXPECT_EQ(count(svg, "<pattern id=\"tx\""), 1);
    EXPECT_GE(count(svg, "<circle") + count(svg, "<path") + count(svg, "<polygon") + count(svg, "<rect") +
                  count(svg, "<ellipse"),
              8);
    EXPECT_FALSE(drawsLettering(svg));
    EXPECT_EQ(svg.find(title), std::string::npos);
    // The same title and artist must give the same bytes each time.
    EXPECT_EQ(svg, synth::coverArtSvg(title, "Marisol Vega"));
    seen.insert(svg);
  }
  // A set keeps equal pictures once, so two titles sharing a cover would make it smaller than the
  // list.
  EXPECT_EQ(seen.size(), std::size(titles));
  EXPECT_NE(synth::coverArtSvg("Low Tide", "Marisol Vega"), synth::coverArtSvg("Low Tide", "Northline"));
}

TEST(Artwork, HostileNamesLeaveNoTraceInTheMarkup) {
  for (const auto& svg : {synth::coverArtSvg("<script>&\"'", "A & B"), synth::portraitSvg("<b> &")}) {
    EXPECT_EQ(svg.find("<script"), std::string::npos);
    EXPECT_EQ(svg.find("<b>"), std::string::npos);
    // Stricter than escaping: even "&amp;" would fail, so names must not reach the markup in any
    // form.
    EXPECT_EQ(svg.find("&"), std::string::npos);
  }
}

TEST(Artwork, PortraitsAreColourFieldsWithoutLetteringAndDifferByName) {
  // Includes an accented name, one with a percent sign and one of spaces only, which must still
  // get a portrait of its own.
  const char* names[] = {"Marisol Vega", "Northline", "kepler bay", "The Velvet Hours",
                         "Ángel Ruiz",   "Wren 100%", "  "};
  std::set<std::string> seen;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const auto svg = synth::portraitSvg(name);
    EXPECT_GE(count(svg, "radialGradient id="), 4);
    EXPECT_FALSE(drawsLettering(svg));
    seen.insert(svg);
  }
  EXPECT_EQ(seen.size(), std::size(names));
}

TEST(Artwork, TheCoverHueIsTheHueOfTheCoversGradient) {
  for (const char* title : {"Low Tide", "Night Bus", "Open Water"}) {
    SCOPED_TRACE(title);
    const int hue = synth::coverHue(title, "Kepler Bay");
    EXPECT_GE(hue, 0);
    EXPECT_LT(hue, 360);
    // For a hue of 210 this looks for hsl(210,65%,48%). Changing the saturation or lightness of
    // that stop in the cover means changing it here.
    const auto stop = "stop-color=\"hsl(" + std::to_string(hue) + ",65%,48%)\"";
    EXPECT_NE(synth::coverArtSvg(title, "Kepler Bay").find(stop), std::string::npos);
  }
}

}  // namespace
}  // namespace velko::test
