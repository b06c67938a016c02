#pragma once
// A small room: parallel damped comb filters into series all-pass filters (the Schroeder layout),
// with slightly different lengths on each side so the tail is wide.
#include <vector>

#include "audio_buffer.hpp"

namespace velko::synth {

// Adds the reverberated mono send to the stereo buffer at `wet`.
void addReverb(const std::vector<float>& send, StereoBuffer& out, float wet);

}  // namespace velko::synth
