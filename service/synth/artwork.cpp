/*
 * Builds SVG covers and portraits as strings. A hash of the text seeds one Random, which is then
 * passed on to choose the palette, the gradient and the shapes, so adding or moving a draw changes
 * the pictures that existing titles get. A cover is layered as background, one of six motifs and
 * then the type; a portrait has a background, three soft discs, a ring and the initials. SVG
 * paints in document order, so the order of joining is also the order of layers.
 */
#include "artwork.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "random.hpp"

namespace velko::synth {

namespace {
constexpr int kCover = 600;
constexpr int kPortrait = 400;
constexpr const char* kFont = "font-family=\"'DejaVu Sans', 'Helvetica Neue', Arial, sans-serif\"";

// Reading the bytes as unsigned char keeps those above 127 from being sign-extended before the
// XOR.
std::uint64_t fnv1a(const std::string& text) {
  std::uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// Any integer hue is accepted, since callers add offsets without wrapping: 500 becomes 140 and -30
// becomes 330. The second modulo is needed because % keeps the sign of a negative number.
std::string hsl(int hue, int saturation, int lightness, double alpha = 1.0) {
  char text[64];
  if (alpha >= 1.0)
    std::snprintf(text, sizeof text, "hsl(%d,%d%%,%d%%)", ((hue % 360) + 360) % 360, saturation, lightness);
  else
    std::snprintf(text, sizeof text, "hsla(%d,%d%%,%d%%,%.2f)", ((hue % 360) + 360) % 360, saturation,
                  lightness, alpha);
  return text;
}

std::string num(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

struct Palette {
  int hue;
  int second;  // hue of the gradient's far end
  int accent;
};

Palette paletteFor(Random& random) {
  const int hue = random.below(360);
  // The braces guarantee that the two draws happen from left to right, so a seed gives a fixed
  // palette. Sums may pass 359, as hsl wraps them.
  return {hue, hue + 40 + random.below(100), hue + 150 + random.below(60)};
}

std::string background(const Palette& p, Random& random, int size) {
  const int angle = random.below(4);
  // Picks the corner where the gradient ends; the start is the opposite one. For angle 0 it runs
  // from top left to bottom right, for angle 1 from top right to bottom left. The ids defined
  // below are used elsewhere: sunset fills with glow and coverType with shade.
  const int x2 = angle % 2 == 0 ? 100 : 0, y2 = angle < 2 ? 100 : 0;
  return "<defs><linearGradient id=\"bg\" x1=\"" + std::to_string(100 - x2) + "%\" y1=\"" +
         std::to_string(100 - y2) + "%\" x2=\"" + std::to_string(x2) + "%\" y2=\"" + std::to_string(y2) +
         "%\"><stop offset=\"0\" stop-color=\"" + hsl(p.hue, 65, 48) +
         "\"/><stop offset=\"1\" stop-color=\"" + hsl(p.second, 70, 18) + "\"/></linearGradient>" +
         "<radialGradient id=\"glow\"><stop offset=\"0\" stop-color=\"" + hsl(p.accent, 90, 72) +
         "\"/><stop offset=\"0.6\" stop-color=\"" + hsl(p.accent, 85, 58, 0.7) +
         "\"/><stop offset=\"1\" stop-color=\"" + hsl(p.accent, 80, 50, 0.0) + "\"/></radialGradient>" +
         "<linearGradient id=\"shade\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" "
         "stop-color=\"#000\" " +
         "stop-opacity=\"0\"/><stop offset=\"1\" stop-color=\"#000\" "
         "stop-opacity=\"0.6\"/></linearGradient>" +
         "</defs><rect width=\"" + std::to_string(size) + "\" height=\"" + std::to_string(size) +
         "\" fill=\"url(#bg)\"/>";
}

std::string sunset(const Palette& p, Random& random) {
  const double cx = 200 + random.below(200), cy = 250 + random.below(80), r = 130 + random.below(70);
  std::string svg = "<circle cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" r=\"" + num(r * 1.5) +
                    "\" fill=\"url(#glow)\" opacity=\"0.5\"/><circle cx=\"" + num(cx) + "\" cy=\"" + num(cy) +
                    "\" r=\"" + num(r) + "\" fill=\"" + hsl(p.accent, 85, 62) + "\"/>";
  for (int i = 0; i < 6; ++i) {
    // The dark bars lie further apart and get thicker on the way down: offsets from the centre are
    // 10, 26 and 54 for the first three, and heights grow from 3 to 15.5.
    const double y = cy + 10 + i * i * 6 + i * 10;
    svg += "<rect x=\"0\" y=\"" + num(y) + "\" width=\"600\" height=\"" + num(3 + i * 2.5) + "\" fill=\"" +
           hsl(p.second, 70, 20) + "\"/>";
  }
  return svg;
}

std::string rings(const Palette& p, Random& random) {
  const double cx = 120 + random.below(360), cy = 100 + random.below(260);
  std::string svg;
  // Drawn from the outermost radius of 306 in to 34. Opacity rises inwards from 0.25 to 0.81, and
  // stroke widths cycle through 4, 10 and 16.
  for (int i = 9; i >= 1; --i)
    svg += "<circle cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" r=\"" + num(i * 34.0) +
           "\" fill=\"none\" stroke=\"" + hsl(p.accent + i * 6, 80, 40 + i * 4, 0.25 + 0.07 * (9 - i)) +
           "\" stroke-width=\"" + num(4 + (i % 3) * 6) + "\"/>";
  return svg + "<circle cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" r=\"22\" fill=\"" +
         hsl(p.accent, 90, 75) + "\"/>";
}

std::string waves(const Palette& p, Random& random) {
  std::string svg;
  for (int i = 0; i < 6; ++i) {
    const double base = 150 + i * 70, lift = 30 + random.below(60);
    const double a = base - lift, b = base + lift;
    // S mirrors the previous control point, so the curve passes x = 450 without a kink. V600 H0 Z
    // closes the shape along the bottom edge; each later wave starts 70 lower and overlaps the
    // earlier ones, which show through at 0.45 opacity.
    svg += "<path d=\"M0 " + num(base) + " C150 " + num(a) + " 300 " + num(b) + " 450 " + num(base) +
           " S600 " + num(a) + " 600 " + num(base) + " V600 H0 Z\" fill=\"" +
           hsl(p.hue + i * 18, 70, 62 - i * 7, 0.45) + "\"/>";
  }
  return svg;
}

std::string dots(const Palette& p, Random& random) {
  const double fx = random.unit() * 600, fy = random.unit() * 400;
  std::string svg;
  for (int row = 0; row < 9; ++row)
    for (int col = 0; col < 9; ++col) {
      const double x = 45 + col * 64, y = 45 + row * 64;
      const double d = std::hypot(x - fx, y - fy);
      // The radius ripples with the distance from a random focus: 26 at the focus itself, down to
      // 6 about 173 units away, then up again.
      const double r = 6 + 20 * (0.5 + 0.5 * std::cos(d / 55.0));
      svg += "<circle cx=\"" + num(x) + "\" cy=\"" + num(y) + "\" r=\"" + num(r) + "\" fill=\"" +
             hsl(p.accent + row * 4, 85, 70, 0.75) + "\"/>";
    }
  return svg;
}

std::string shards(const Palette& p, Random& random) {
  std::string svg;
  for (int i = 0; i < 8; ++i) {
    std::string points;
    for (int k = 0; k < 3; ++k)
      points += num(random.unit() * 600) + "," + num(random.unit() * 520) + (k < 2 ? " " : "");
    // Odd triangles take the accent hue and even ones the base hue, while lightness climbs from 45
    // to 80.
    svg += "<polygon points=\"" + points + "\" fill=\"" +
           hsl((i % 2 ? p.accent : p.hue) + i * 12, 75, 45 + i * 5, 0.55) + "\"/>";
  }
  return svg;
}

std::string arcs(const Palette& p, Random& random) {
  const int corner = random.below(4);
  const int cx = corner % 2 == 0 ? 0 : 600, cy = corner < 2 ? 0 : 600;
  const int band = 38 + random.below(50);
  const int lightness = 28 + random.below(20);
  std::string svg;
  // The circles are centred on a corner, and 850 is just over the 600 square's diagonal of about
  // 849. With a band of 50 there are 17 circles. The largest must come first, or it would cover
  // the smaller ones.
  for (int i = 850 / band; i >= 1; --i)
    svg += "<circle cx=\"" + std::to_string(cx) + "\" cy=\"" + std::to_string(cy) + "\" r=\"" +
           std::to_string(i * band) + "\" fill=\"" +
           hsl(i % 2 ? p.accent + i * 5 : p.hue + i * 9, 70, lightness + (i * 37) % 30, 0.8) + "\"/>";
  return svg;
}

// Titles of up to 16 bytes stay on one line. Longer ones split at the space nearest the middle,
// the earlier one on a tie: "Midnight in the Garden" has 22 bytes and splits at index 11 into
// "Midnight in" and "the Garden". A title without spaces is not split.
std::vector<std::string> wrapTitle(const std::string& title) {
  if (title.size() <= 16) return {title};
  std::size_t best = std::string::npos;
  for (std::size_t i = 0; i < title.size(); ++i)
    if (title[i] == ' ' && (best == std::string::npos ||
                            std::abs(static_cast<long>(i) - static_cast<long>(title.size() / 2)) <
                                std::abs(static_cast<long>(best) - static_cast<long>(title.size() / 2))))
      best = i;
  if (best == std::string::npos) return {title};
  return {title.substr(0, best), title.substr(best + 1)};
}

std::string coverType(const std::string& title, const std::string& subtitle) {
  const auto lines = wrapTitle(title);
  std::size_t longest = 0;
  for (const auto& line : lines) longest = std::max(longest, line.size());
  // About 0.62 em a character; the longest line fits within 520 px.
  const int size = std::clamp(static_cast<int>(520 / (0.62 * std::max<std::size_t>(longest, 1))), 28, 64);
  std::string svg = "<rect y=\"360\" width=\"600\" height=\"240\" fill=\"url(#shade)\"/>";
  // Works back from the bottom so that the last title line has its baseline at 560, or at 518
  // above a subtitle. Two lines at size 41 with a subtitle start at 471, and the second lands on
  // 518. wrapTitle returns at least one line, so the subtraction cannot wrap.
  int y = 560 - (subtitle.empty() ? 0 : 42) - static_cast<int>(lines.size() - 1) * (size + 6);
  for (const auto& line : lines) {
    svg += "<text x=\"40\" y=\"" + std::to_string(y) + "\" " + kFont + " font-size=\"" +
           std::to_string(size) + "\" font-weight=\"700\" fill=\"#fff\">" + xmlEscape(line) + "</text>";
    y += size + 6;
  }
  if (!subtitle.empty())
    svg += "<text x=\"40\" y=\"562\" " + std::string(kFont) +
           " font-size=\"26\" fill=\"#fff\" fill-opacity=\"0.85\">" + xmlEscape(subtitle) + "</text>";
  return svg;
}

// The length of the UTF-8 sequence that starts with this byte.
std::size_t sequenceLength(unsigned char lead) {
  // The tests must run from the highest threshold down, since a four-byte lead also passes the
  // lower ones.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// The word must not be empty. Taking the smaller length keeps a sequence cut off at the end within
// the word. Only a to z are capitalised; a multi-byte letter is returned as it is.
std::string firstLetter(const std::string& word) {
  const auto length = std::min(sequenceLength(static_cast<unsigned char>(word[0])), word.size());
  std::string letter = word.substr(0, length);
  if (length == 1 && letter[0] >= 'a' && letter[0] <= 'z') letter[0] = static_cast<char>(letter[0] - 32);
  return letter;
}
}  // namespace

std::string xmlEscape(const std::string& text) {
  // Each input character is handled once, so the ampersands of the entities written here are not
  // escaped again.
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Words are runs of letters and digits, so "Ana de la Cruz" gives "AC" and "Ana" gives "A". A name
// with neither letters nor digits gives "?".
std::string initialsOf(const std::string& name) {
  std::vector<std::string> words;
  std::string word;
  for (char c : name) {
    // Bytes from 0x80 up count as letters, which keeps a UTF-8 character from being split between
    // words. The cast matters because isalnum is undefined for negative values other than EOF.
    const bool letter = static_cast<unsigned char>(c) >= 0x80 || std::isalnum(static_cast<unsigned char>(c));
    if (letter) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  if (words.empty()) return "?";
  if (words.size() == 1) return firstLetter(words[0]);
  return firstLetter(words.front()) + firstLetter(words.back());
}

std::string coverArtSvg(const std::string& title, const std::string& subtitle) {
  // The newline marks where the title ends, so "ab" with "c" and "a" with "bc" hash different
  // text.
  Random random(fnv1a(title + '\n' + subtitle));
  const Palette palette = paletteFor(random);
  using Motif = std::string (*)(const Palette&, Random&);
  // The drawn number is an index into this list, so reordering or extending it changes which motif
  // existing titles get.
  static const Motif motifs[] = {sunset, rings, waves, dots, shards, arcs};
  const Motif motif = motifs[random.below(static_cast<int>(std::size(motifs)))];
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"600\" viewBox=\"0 0 600 600\">" +
         background(palette, random, kCover) + motif(palette, random) + coverType(title, subtitle) + "</svg>";
}

std::string portraitSvg(const std::string& name) {
  // The prefix keeps the seed apart from a hash of the bare name.
  Random random(fnv1a("portrait\n" + name));
  const Palette palette = paletteFor(random);
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"400\" viewBox=\"0 0 400 400\">" +
      background(palette, random, kPortrait);
  for (int i = 0; i < 3; ++i)
    svg += "<circle cx=\"" + num(60 + random.unit() * 280) + "\" cy=\"" + num(60 + random.unit() * 280) +
           "\" r=\"" + num(70 + random.unit() * 90) + "\" fill=\"" +
           hsl(palette.accent + i * 25, 80, 65, 0.35) + "\"/>";
  const std::string initials = initialsOf(name);
  svg +=
      "<circle cx=\"200\" cy=\"200\" r=\"150\" fill=\"none\" stroke=\"#fff\" stroke-opacity=\"0.35\" "
      "stroke-width=\"6\"/>";
  // The anchor centres the initials across; dy lowers the baseline by about a third of the type
  // size, so that capitals look centred on y = 200.
  svg += "<text x=\"200\" y=\"200\" dy=\"0.35em\" text-anchor=\"middle\" " + std::string(kFont) +
         " font-size=\"" + std::to_string(initials.size() > 2 ? 110 : 140) +
         "\" font-weight=\"700\" fill=\"#fff\">" + xmlEscape(initials) + "</text>";
  return svg + "</svg>";
}

}  // namespace velko::synth
