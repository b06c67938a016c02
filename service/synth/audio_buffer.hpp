#pragma once
// Stereo samples in two planes, as the encoder takes them.
#include <cstddef>
#include <vector>

namespace velko::synth {

struct StereoBuffer {
  std::vector<float> left;
  std::vector<float> right;

  explicit StereoBuffer(std::size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
  std::size_t frames() const { return left.size(); }
};

}  // namespace velko::synth
