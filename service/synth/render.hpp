#pragma once
// Turns a song plan into finished stereo audio at kSampleRate: exactly totalFrames(plan) frames,
// the outro faded to silence and the whole brought to a fixed peak level.
#include "audio_buffer.hpp"
#include "song_plan.hpp"

namespace velko::synth {

inline constexpr float kPeakLevel = 0.89f;

StereoBuffer renderSong(const SongPlan& plan);

}  // namespace velko::synth
