#pragma once
// A part of a rendering, cut the way a store's preview clip is: from a moment inside the song, with
// a short fade at each end so it neither clicks in nor stops dead.
#include "audio_buffer.hpp"

namespace velko::synth {

// `frames` frames from `from`; past the end of the audio it is silence. The fades are in frames.
StereoBuffer excerpt(const StereoBuffer& audio, std::size_t from, std::size_t frames, std::size_t fadeIn,
                     std::size_t fadeOut);

}  // namespace velko::synth
