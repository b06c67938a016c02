#pragma once
// A small RGB drawing surface with soft-edged shapes, for the demo videos' pictures.
#include <cstdint>
#include <vector>

namespace velko::synth {

struct Rgb {
  float r = 0, g = 0, b = 0;  // 0..1
};

// Hue in degrees, saturation and lightness 0..1.
Rgb hslColour(double hue, double saturation, double lightness);

class Canvas {
 public:
  Canvas(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  Rgb at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

  // A vertical gradient over the whole surface.
  void fillGradient(Rgb top, Rgb bottom);
  void disc(double cx, double cy, double radius, Rgb colour, double alpha);
  void ring(double cx, double cy, double radius, double thickness, Rgb colour, double alpha);
  void line(double x0, double y0, double x1, double y1, double thickness, Rgb colour, double alpha);
  // Light added around a point, fading out to `radius`.
  void glow(double cx, double cy, double radius, Rgb colour, double strength);

  // Y, then U and V at half size, in the video range (Y 16..235) of BT.601.
  std::vector<std::uint8_t> toI420() const;

 private:
  void blend(int x, int y, Rgb colour, double alpha);
  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};

}  // namespace velko::synth
