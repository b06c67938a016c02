/*
 * Turns names into SVG markup by joining strings: a hash of the names seeds one Random, and that
 * generator is passed by reference through the drawing steps. The palette is drawn first, then for
 * covers the motif, then the gradient and texture definitions, then the shapes. Because the steps
 * share the generator, adding or removing a draw in one changes what later steps receive and so
 * redraws existing pictures. Shapes and overlays refer to the definitions by id (bg, glow,
 * vignette, tx), so the ids must match across functions.
 */
#include "artwork.hpp"

#include <cmath>
#include <cstdio>
#include <vector>

#include "random.hpp"

namespace velko::synth {

namespace {
constexpr int kCover = 600;
constexpr int kPortrait = 400;

// Mixes in one byte at a time by xor and multiply, letting the unsigned product wrap at 64 bits.
// Reading the text as unsigned char keeps bytes above 127 from being sign-extended, so the result
// doesn't depend on whether plain char is signed.
std::uint64_t fnv1a(const std::string& text) {
  std::uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// The newline keeps the two names apart: without it "ab" by "c" and "a" by "bc" would share a
// seed.
std::uint64_t coverSeed(const std::string& title, const std::string& artist) {
  return fnv1a(title + '\n' + artist);
}

// Callers add offsets to hues freely, so the hue is wrapped here, negatives included: 568 becomes
// 208 and -30 becomes 330. Saturation and lightness are written as given and must already be
// 0..100.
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

// Hues in degrees; second and accent may run past 359, since hsl() wraps them when they are
// written.
struct Palette {
  int hue;
  int second;  // hue of the gradient's far end
  int accent;
};

Palette paletteFor(Random& random) {
  const int hue = random.below(360);
  // A braced list is evaluated left to right, so second is drawn before accent. With hue 300,
  // second falls in 340..439 and accent in 450..509, which hsl() writes as 90..149.
  return {hue, hue + 40 + random.below(100), hue + 150 + random.below(60)};
}

std::string gradients(const Palette& p, Random& random) {
  // Picks the corner the background gradient ends in, with the start at the opposite corner: 0
  // runs from top left to bottom right, 1 from top right to bottom left, and 2 and 3 run upwards.
  const int angle = random.below(4);
  const int x2 = angle % 2 == 0 ? 100 : 0, y2 = angle < 2 ? 100 : 0;
  return "<linearGradient id=\"bg\" x1=\"" + std::to_string(100 - x2) + "%\" y1=\"" +
         std::to_string(100 - y2) + "%\" x2=\"" + std::to_string(x2) + "%\" y2=\"" + std::to_string(y2) +
         "%\"><stop offset=\"0\" stop-color=\"" + hsl(p.hue, 65, 48) +
         "\"/><stop offset=\"1\" stop-color=\"" + hsl(p.second, 70, 18) + "\"/></linearGradient>" +
         "<radialGradient id=\"glow\"><stop offset=\"0\" stop-color=\"" + hsl(p.accent, 90, 72) +
         "\"/><stop offset=\"0.6\" stop-color=\"" + hsl(p.accent, 85, 58, 0.7) +
         "\"/><stop offset=\"1\" stop-color=\"" + hsl(p.accent, 80, 50, 0.0) + "\"/></radialGradient>" +
         "<radialGradient id=\"vignette\" r=\"0.75\"><stop offset=\"0.55\" stop-color=\"#000\" "
         "stop-opacity=\"0\"/><stop offset=\"1\" stop-color=\"#000\" "
         "stop-opacity=\"0.45\"/></radialGradient>";
}

// A fine repeating texture over the whole picture: hatching, a halftone screen, a weave or grain.
std::string texture(Random& random) {
  const int kind = random.below(4);
  // The tile's side in pixels, 5 to 9; a tile's marks must join or stay clear at its edges,
  // because the pattern repeats it.
  const int cell = 5 + random.below(5);
  const std::string c = std::to_string(cell), h = num(cell / 2.0);
  std::string tile;
  switch (kind) {
    case 0:
      tile =
          "<path d=\"M0 " + c + "L" + c + " 0\" stroke=\"#fff\" stroke-opacity=\"0.14\" stroke-width=\"1\"/>";
      break;
    case 1:
      tile = "<circle cx=\"" + h + "\" cy=\"" + h + "\" r=\"" + num(cell * 0.22) +
             "\" fill=\"#000\" fill-opacity=\"0.22\"/>";
      break;
    case 2:
      tile = "<path d=\"M0 " + h + "H" + c + "M" + h + " 0V" + c +
             "\" stroke=\"#fff\" stroke-opacity=\"0.07\" stroke-width=\"1\"/>";
      break;
    default:
      // Grain scatters six specks over a tile three cells wide, so its repetition shows less. It
      // returns from here because the shared return below would declare a tile only one cell wide.
      for (int i = 0; i < 6; ++i)
        tile += "<rect x=\"" + num(random.unit() * cell * 3) + "\" y=\"" + num(random.unit() * cell * 3) +
                "\" width=\"1\" height=\"1\" fill=\"" + (i % 2 ? "#fff" : "#000") +
                "\" fill-opacity=\"0.25\"/>";
      return "<pattern id=\"tx\" width=\"" + std::to_string(cell * 3) + "\" height=\"" +
             std::to_string(cell * 3) + "\" patternUnits=\"userSpaceOnUse\">" + tile + "</pattern>";
  }
  return "<pattern id=\"tx\" width=\"" + c + "\" height=\"" + c + "\" patternUnits=\"userSpaceOnUse\">" +
         tile + "</pattern>";
}

std::string sunset(const Palette& p, Random& random) {
  const double cx = 200 + random.below(200), cy = 250 + random.below(80), r = 130 + random.below(70);
  std::string svg = "<circle cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" r=\"" + num(r * 1.5) +
                    "\" fill=\"url(#glow)\" opacity=\"0.5\"/><circle cx=\"" + num(cx) + "\" cy=\"" + num(cy) +
                    "\" r=\"" + num(r) + "\" fill=\"" + hsl(p.accent, 85, 62) + "\"/>";
  for (int i = 0; i < 6; ++i) {
    // Bars start 10, 26, 54, 94, 146 and 210 below the disc's centre and grow thicker, so the
    // stripes spread out downwards. They span the full width and also cross the background beside
    // the disc.
    const double y = cy + 10 + i * i * 6 + i * 10;
    svg += "<rect x=\"0\" y=\"" + num(y) + "\" width=\"600\" height=\"" + num(3 + i * 2.5) + "\" fill=\"" +
           hsl(p.second, 70, 20) + "\"/>";
  }
  return svg;
}

std::string rings(const Palette& p, Random& random) {
  const double cx = 120 + random.below(360), cy = 100 + random.below(260);
  std::string svg;
  // The outer rings are the faintest and lightest: opacity rises from 0.25 at radius 306 to 0.81
  // at radius 34.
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
    // The S command mirrors the previous control point: with base 150 and lift 40, b is 190 and
    // its mirror is 110, equal to a, so the curve passes x = 450 without a kink. V600 H0 Z then
    // closes the shape along the bottom edge.
    const double a = base - lift, b = base + lift;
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
      // The cosine of the distance to a random focus makes the dot sizes ripple outwards. The
      // radius stays within 6..26, below half the 64 pixel spacing, so neighbouring dots don't
      // touch.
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
    // Three random corners, separated by spaces, may land anywhere on the cover, so triangles can
    // overlap or come out very thin.
    for (int k = 0; k < 3; ++k)
      points += num(random.unit() * 600) + "," + num(random.unit() * 600) + (k < 2 ? " " : "");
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
  // Largest first, since each filled disc covers the middle of the one before it. 850 just exceeds
  // the cover's diagonal of about 849: a band of 50 gives 17 discs, the largest reaching the far
  // corner, while a band of 87 gives 9 and leaves background showing there.
  for (int i = 850 / band; i >= 1; --i)
    svg += "<circle cx=\"" + std::to_string(cx) + "\" cy=\"" + std::to_string(cy) + "\" r=\"" +
           std::to_string(i * band) + "\" fill=\"" +
           hsl(i % 2 ? p.accent + i * 5 : p.hue + i * 9, 70, lightness + (i * 37) % 30, 0.8) + "\"/>";
  return svg;
}

// A grid of squares, each holding a quarter circle turned one of four ways.
std::string tiles(const Palette& p, Random& random) {
  const int count = 3 + random.below(3);
  const double size = 600.0 / count;
  std::string svg;
  for (int row = 0; row < count; ++row)
    for (int col = 0; col < count; ++col) {
      const double x = col * size, y = row * size;
      const int turn = random.below(4);
      // The quarter circle's centre is one of the square's corners: 0 top left, 1 top right, 2
      // bottom left, 3 bottom right.
      const double cx = x + (turn % 2 ? size : 0), cy = y + (turn < 2 ? 0 : size);
      svg += "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(size) + "\" height=\"" +
             num(size) + "\" fill=\"" +
             hsl(p.hue + (row + col) * 14, 60, 22 + ((row * 3 + col) % 4) * 6, 0.7) + "\"/>";
      // Runs from the centre along the horizontal side, then arcs to the end of the vertical side.
      // The sweep flag must be 1 for turns 0 and 3 and 0 for the others, or the arc would bulge
      // towards the centre.
      svg += "<path d=\"M" + num(cx) + " " + num(cy) + " L" + num(turn % 2 ? cx - size : cx + size) + " " +
             num(cy) + " A" + num(size) + " " + num(size) + " 0 0 " + (turn == 0 || turn == 3 ? "1" : "0") +
             " " + num(cx) + " " + num(turn < 2 ? cy + size : cy - size) + " Z\" fill=\"" +
             hsl(random.below(3) == 0 ? p.accent : p.second, 80, 55 + random.below(20), 0.85) + "\"/>";
    }
  return svg;
}

// Mountain ridges one behind the other, lighter towards the back.
std::string ridges(const Palette& p, Random& random) {
  std::string svg = "<circle cx=\"" + num(120 + random.unit() * 360) + "\" cy=\"" +
                    num(110 + random.unit() * 90) + "\" r=\"" + num(40 + random.unit() * 40) + "\" fill=\"" +
                    hsl(p.accent, 90, 78, 0.9) + "\"/>";
  for (int layer = 0; layer < 5; ++layer) {
    // Each layer sits 70 lower and is painted over the previous one, so the order of the loop
    // gives the depth. Its peaks rise up to 120 above the base, enough to hide parts of the ridge
    // behind.
    const double base = 280 + layer * 70;
    std::string d = "M0 600 L0 " + num(base);
    for (int x = 0; x <= 600; x += 60) d += " L" + std::to_string(x) + " " + num(base - random.unit() * 120);
    d += " L600 600 Z";
    svg += "<path d=\"" + d + "\" fill=\"" + hsl(p.second + layer * 8, 55, 50 - layer * 9) + "\"/>";
  }
  return svg;
}

// Soft overlapping colour fields, like light through coloured glass.
std::string blooms(const Palette& p, Random& random) {
  std::string svg;
  // The rotation turns about the cover's centre, not the ellipse's own, so it moves the ellipse as
  // well: a centre at 0,0 turned by 45 degrees lands near 300,-124, outside the picture.
  for (int i = 0; i < 7; ++i)
    svg += "<ellipse cx=\"" + num(random.unit() * 600) + "\" cy=\"" + num(random.unit() * 600) + "\" rx=\"" +
           num(90 + random.unit() * 160) + "\" ry=\"" + num(60 + random.unit() * 140) +
           "\" transform=\"rotate(" + num(random.unit() * 180) + " 300 300)\" fill=\"" +
           hsl(i % 2 ? p.accent : p.hue + i * 20, 85, 60, 0.35) + "\"/>";
  return svg;
}

// Must come after the shapes to lie over them. Sizes in percent let the same markup fit both the
// cover and the portrait.
std::string overlays() {
  return "<rect width=\"100%\" height=\"100%\" fill=\"url(#tx)\"/><rect width=\"100%\" height=\"100%\" "
         "fill=\"url(#vignette)\"/>";
}

// The viewBox equals the size, so shape coordinates are pixels at the natural size and scale with
// the picture. The caller appends the closing tag.
std::string openSvg(int size) {
  const auto s = std::to_string(size);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s + "\" height=\"" + s + "\" viewBox=\"0 0 " +
         s + " " + s + "\">";
}
}  // namespace

// Repeats the first steps of coverArtSvg, with the same seed and the palette as the first draw; a
// draw put before the palette in only one of them would make the hues disagree.
int coverHue(const std::string& title, const std::string& artist) {
  Random random(coverSeed(title, artist));
  return paletteFor(random).hue;
}

std::string coverArtSvg(const std::string& title, const std::string& artist) {
  Random random(coverSeed(title, artist));
  const Palette palette = paletteFor(random);
  using Motif = std::string (*)(const Palette&, Random&);
  // The draw below indexes this table, so adding, removing or reordering entries gives existing
  // names other motifs.
  static const Motif motifs[] = {sunset, rings, waves, dots, shards, arcs, tiles, ridges, blooms};
  const Motif motif = motifs[random.below(static_cast<int>(std::size(motifs)))];
  const std::string defs = "<defs>" + gradients(palette, random) + texture(random) + "</defs>";
  // The names reach the markup only through the seed, so characters such as < or & in them need no
  // escaping.
  return openSvg(kCover) + defs + "<rect width=\"100%\" height=\"100%\" fill=\"url(#bg)\"/>" +
         motif(palette, random) + overlays() + "</svg>";
}

std::string portraitSvg(const std::string& name) {
  Random random(fnv1a("portrait\n" + name));
  const Palette palette = paletteFor(random);
  // The defs element is left open here so that the loop can add the four field gradients, f0 to
  // f3, which the circles further down use by number.
  std::string svg = openSvg(kPortrait) + "<defs>" + gradients(palette, random) + texture(random);
  // Each colour field fades out at its edge, so the fields melt into each other.
  for (int i = 0; i < 4; ++i)
    svg += "<radialGradient id=\"f" + std::to_string(i) + "\"><stop offset=\"0\" stop-color=\"" +
           hsl(palette.accent + i * 35, 80, 62 + i * 4) + "\"/><stop offset=\"1\" stop-color=\"" +
           hsl(palette.accent + i * 35, 80, 55, 0.0) + "\"/></radialGradient>";
  svg += "</defs><rect width=\"100%\" height=\"100%\" fill=\"url(#bg)\"/>";
  for (int i = 0; i < 4; ++i)
    svg += "<circle cx=\"" + num(40 + random.unit() * 320) + "\" cy=\"" + num(40 + random.unit() * 320) +
           "\" r=\"" + num(110 + random.unit() * 120) + "\" fill=\"url(#f" + std::to_string(i) + ")\"/>";
  return svg + overlays() + "</svg>";
}

}  // namespace velko::synth
