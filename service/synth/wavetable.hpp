#pragma once
// Single-cycle waveforms built from harmonics, read with linear interpolation. A bank keeps one
// table per shape and harmonic count, so a high note gets fewer harmonics and never aliases.
#include <map>
#include <utility>
#include <vector>

namespace velko::synth {

enum class Shape { Sine, Saw, Square, Triangle, Organ, Bass };

class Wavetable {
 public:
  static constexpr int kSize = 4096;
  Wavetable(Shape shape, int harmonics);
  // phase in cycles, 0 <= phase < 1
  float at(double phase) const {
    const double position = phase * kSize;
    const int index = static_cast<int>(position);
    const float fraction = static_cast<float>(position - index);
    return samples_[index] + (samples_[index + 1] - samples_[index]) * fraction;
  }

 private:
  std::vector<float> samples_;  // kSize + 1, the last equal to the first
};

class WavetableBank {
 public:
  // The table of the shape for a fundamental of `hz`, with every harmonic below 18 kHz.
  const Wavetable& forPitch(Shape shape, double hz);

 private:
  std::map<std::pair<Shape, int>, Wavetable> tables_;
};

}  // namespace velko::synth
