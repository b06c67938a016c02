/*
 * Keeps the picture as rows of float RGB and converts it to bytes only in toI420. Discs, rings and
 * lines work alike: they walk a bounding box clipped to the surface, turn each pixel centre's
 * distance from the shape into a coverage of 0..1, and pass it to blend. Glows add light to the
 * pixels directly instead. Shapes mix with what is already there, so the order of calls matters,
 * and fillGradient replaces whatever was drawn before it.
 */
#include "canvas.hpp"

#include <algorithm>
#include <cmath>

namespace velko::synth {

namespace {
double hueToChannel(double p, double q, double t) {
  // Wraps the hue position into 0..1, which lets the caller add or subtract a third without
  // checks.
  t -= std::floor(t);
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 0.5) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}

// Clamps before narrowing, because a bare cast would wrap 256 round to 0.
std::uint8_t byte(double value) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}
}  // namespace

Rgb hslColour(double hue, double saturation, double lightness) {
  const double h = hue / 360.0;
  const double s = std::clamp(saturation, 0.0, 1.0), l = std::clamp(lightness, 0.0, 1.0);
  // q and p are the highest and lowest channel values. For hue 120, full saturation and lightness
  // 0.5 they are 1 and 0, and the three lookups give green; with saturation 0 both equal the
  // lightness, which gives grey.
  const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
  const double p = 2 * l - q;
  return {static_cast<float>(hueToChannel(p, q, h + 1.0 / 3)), static_cast<float>(hueToChannel(p, q, h)),
          static_cast<float>(hueToChannel(p, q, h - 1.0 / 3))};
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

// Moves the pixel towards the colour by alpha: 0.2 blended with 1.0 at 0.25 becomes 0.4. Alpha
// above 1 counts as 1, so the result can't overshoot the colour.
void Canvas::blend(int x, int y, Rgb c, double alpha) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0) return;
  auto& p = pixels_[static_cast<std::size_t>(y) * width_ + x];
  const auto a = static_cast<float>(std::min(alpha, 1.0));
  p.r += (c.r - p.r) * a;
  p.g += (c.g - p.g) * a;
  p.b += (c.b - p.b) * a;
}

void Canvas::fillGradient(Rgb top, Rgb bottom) {
  for (int y = 0; y < height_; ++y) {
    // The max avoids dividing zero by zero on a surface one row high, which then takes the top
    // colour.
    const float t = static_cast<float>(y) / static_cast<float>(std::max(1, height_ - 1));
    const Rgb row{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                  top.b + (bottom.b - top.b) * t};
    std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_, width_, row);
  }
}

void Canvas::disc(double cx, double cy, double radius, Rgb colour, double alpha) {
  const int x0 = static_cast<int>(std::floor(cx - radius - 1)),
            x1 = static_cast<int>(std::ceil(cx + radius + 1));
  const int y0 = static_cast<int>(std::floor(cy - radius - 1)),
            y1 = static_cast<int>(std::ceil(cy + radius + 1));
  for (int y = std::max(0, y0); y <= std::min(height_ - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(width_ - 1, x1); ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      // The edge is a ramp one pixel wide: with radius 10, coverage is full at distance 9.5, half
      // at 10 and none at 10.5. The box is a pixel larger than the radius to include it.
      blend(x, y, colour, alpha * std::clamp(radius - d + 0.5, 0.0, 1.0));
    }
}

void Canvas::ring(double cx, double cy, double radius, double thickness, Rgb colour, double alpha) {
  const double outer = radius + thickness / 2 + 1;
  const int x0 = static_cast<int>(std::floor(cx - outer)), x1 = static_cast<int>(std::ceil(cx + outer));
  const int y0 = static_cast<int>(std::floor(cy - outer)), y1 = static_cast<int>(std::ceil(cy + outer));
  for (int y = std::max(0, y0); y <= std::min(height_ - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(width_ - 1, x1); ++x) {
      // Distance from the ring's middle line. At radius 50 and thickness 4, coverage is full from
      // 48.5 to 51.5 and gone at 47.5 and 52.5.
      const double d = std::fabs(std::hypot(x + 0.5 - cx, y + 0.5 - cy) - radius);
      blend(x, y, colour, alpha * std::clamp(thickness / 2 - d + 0.5, 0.0, 1.0));
    }
}

void Canvas::line(double x0, double y0, double x1, double y1, double thickness, Rgb colour, double alpha) {
  const double half = thickness / 2;
  const int bx0 = static_cast<int>(std::floor(std::min(x0, x1) - half - 1));
  const int bx1 = static_cast<int>(std::ceil(std::max(x0, x1) + half + 1));
  const int by0 = static_cast<int>(std::floor(std::min(y0, y1) - half - 1));
  const int by1 = static_cast<int>(std::ceil(std::max(y0, y1) + half + 1));
  const double dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
  for (int y = std::max(0, by0); y <= std::min(height_ - 1, by1); ++y)
    for (int x = std::max(0, bx0); x <= std::min(width_ - 1, bx1); ++x) {
      const double px = x + 0.5 - x0, py = y + 0.5 - y0;
      // The nearest point of the segment, as a fraction of its length. Clamping it rounds the
      // ends, and a segment of zero length becomes a dot instead of dividing by zero.
      const double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
      const double d = std::hypot(px - t * dx, py - t * dy);
      blend(x, y, colour, alpha * std::clamp(half - d + 0.5, 0.0, 1.0));
    }
}

void Canvas::glow(double cx, double cy, double radius, Rgb colour, double strength) {
  const int x0 = static_cast<int>(std::floor(cx - radius)), x1 = static_cast<int>(std::ceil(cx + radius));
  const int y0 = static_cast<int>(std::floor(cy - radius)), y1 = static_cast<int>(std::ceil(cy + radius));
  for (int y = std::max(0, y0); y <= std::min(height_ - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(width_ - 1, x1); ++x) {
      // Squared below, so the light drops quickly: halfway out only a quarter of the strength is
      // added. The box's corners lie outside the circle and are skipped.
      const double fall = 1.0 - std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
      if (fall <= 0) continue;
      auto& p = pixels_[static_cast<std::size_t>(y) * width_ + x];
      const auto add = static_cast<float>(strength * fall * fall);
      p.r = std::min(1.0f, p.r + colour.r * add);
      p.g = std::min(1.0f, p.g + colour.g * add);
      p.b = std::min(1.0f, p.b + colour.b * add);
    }
}

std::vector<std::uint8_t> Canvas::toI420() const {
  const std::size_t lumaSize = static_cast<std::size_t>(width_) * height_;
  // Halving rounds down, so with an odd width or height the last column or row adds nothing to U
  // and V.
  const int cw = width_ / 2, ch = height_ / 2;
  std::vector<std::uint8_t> out(lumaSize + 2 * static_cast<std::size_t>(cw) * ch);
  for (std::size_t i = 0; i < lumaSize; ++i) {
    const auto& p = pixels_[i];
    out[i] = byte(16 + 219 * (0.299 * p.r + 0.587 * p.g + 0.114 * p.b));
  }
  auto* u = out.data() + lumaSize;
  auto* v = u + static_cast<std::size_t>(cw) * ch;
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x) {
      double r = 0, g = 0, b = 0;
      for (int k = 0; k < 4; ++k) {
        // k walks a 2 x 2 block of pixels, whose average gives one U and one V sample.
        const auto& p = at(2 * x + k % 2, 2 * y + k / 2);
        r += p.r / 4;
        g += p.g / 4;
        b += p.b / 4;
      }
      // The weights in each row sum to zero, so grey gives 128 in both planes; full colours reach
      // 16 or 240.
      u[y * cw + x] = byte(128 + 224 * (-0.168736 * r - 0.331264 * g + 0.5 * b));
      v[y * cw + x] = byte(128 + 224 * (0.5 * r - 0.418688 * g - 0.081312 * b));
    }
  return out;
}

}  // namespace velko::synth
