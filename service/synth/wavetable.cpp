/*
 * Builds single-cycle waves by summing sine harmonics and caches them by shape and harmonic count,
 * so notes of similar pitch share a table.
 */
#include "wavetable.hpp"

#include <algorithm>
#include <cmath>

namespace velko::synth {

namespace {
constexpr double kHighestHarmonicHz = 18000.0;
constexpr int kMostHarmonics = 24;

double amplitude(Shape shape, int n) {
  switch (shape) {
    case Shape::Sine:
      return n == 1 ? 1.0 : 0.0;
    case Shape::Saw:
      return 1.0 / n;
    case Shape::Square:
      return n % 2 == 1 ? 1.0 / n : 0.0;
    case Shape::Triangle:
      return n % 2 == 1 ? 1.0 / (static_cast<double>(n) * n) : 0.0;
    case Shape::Organ:
      return n == 1 ? 1.0 : n == 2 ? 0.35 : n == 3 ? 0.2 : n == 4 ? 0.08 : 0.0;
    case Shape::Bass:
      return n == 1 ? 1.0 : n == 2 ? 0.45 : n == 3 ? 0.22 : n == 4 ? 0.1 : 0.0;
  }
  return 0.0;
}
}  // namespace

Wavetable::Wavetable(Shape shape, int harmonics) : samples_(kSize + 1, 0.0f) {
  const double pi = std::acos(-1.0);
  std::vector<double> values(kSize, 0.0);
  double peak = 0.0;
  for (int i = 0; i < kSize; ++i) {
    for (int n = 1; n <= harmonics; ++n) values[i] += amplitude(shape, n) * std::sin(2 * pi * n * i / kSize);
    peak = std::max(peak, std::fabs(values[i]));
  }
  // Scaling to a peak of 1 lets layer gains mean the same for different shapes.
  for (int i = 0; i < kSize; ++i) samples_[i] = static_cast<float>(values[i] / (peak > 0 ? peak : 1.0));
  // Repeats the first sample so that reading one past the last wraps without a special case.
  samples_[kSize] = samples_[0];
}

const Wavetable& WavetableBank::forPitch(Shape shape, double hz) {
  // Limits harmonics to those below 18 kHz, which avoids aliasing: 2000 Hz gets 9, 440 Hz is
  // capped at 24, and very high notes keep 1. hz must be above zero.
  const int harmonics = std::clamp(static_cast<int>(kHighestHarmonicHz / hz), 1, kMostHarmonics);
  const auto key = std::make_pair(shape, harmonics);
  auto it = tables_.find(key);
  if (it == tables_.end()) it = tables_.emplace(key, Wavetable(shape, harmonics)).first;
  return it->second;
}

}  // namespace velko::synth
