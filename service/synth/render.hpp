#pragma once
// Turns a song plan into finished stereo audio at kSampleRate: exactly totalFrames(plan) frames,
// the outro faded to silence and the whole brought to a fixed peak level. Spoken lines, when given,
// are laid over the music at their moments.
#include <vector>

#include "audio_buffer.hpp"
#include "song_plan.hpp"
#include "voice.hpp"

namespace velko::synth {

inline constexpr float kPeakLevel = 0.89f;

StereoBuffer renderSong(const SongPlan& plan, const std::vector<SpokenLine>& voice = {});

}  // namespace velko::synth
