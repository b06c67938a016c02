#pragma once
// Where the voices play into: the dry stereo mix and a mono send to the reverb.
#include <cmath>
#include <cstdint>
#include <vector>

#include "audio_buffer.hpp"

namespace velko::synth {

struct MixBus {
  StereoBuffer dry;
  std::vector<float> send;

  explicit MixBus(std::size_t frames) : dry(frames), send(frames, 0.0f) {}
  std::size_t frames() const { return dry.frames(); }
};

// Equal-power gains for a position from -1 (left) to 1 (right).
struct Pan {
  float left;
  float right;
  explicit Pan(float position) {
    const double angle = (position + 1.0) * std::acos(-1.0) / 4.0;
    left = static_cast<float>(std::cos(angle));
    right = static_cast<float>(std::sin(angle));
  }
};

}  // namespace velko::synth
