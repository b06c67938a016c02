/*
 * Copies a stretch of both channels into a new zeroed buffer, scaling each frame by a gain; frames
 * past the source's end keep their initial silence.
 */
#include "excerpt.hpp"

#include <algorithm>

namespace velko::synth {

StereoBuffer excerpt(const StereoBuffer& audio, std::size_t from, std::size_t frames, std::size_t fadeIn,
                     std::size_t fadeOut) {
  StereoBuffer clip(frames);
  for (std::size_t i = 0; i < frames && from + i < audio.frames(); ++i) {
    float gain = 1.0f;
    if (i < fadeIn) gain = static_cast<float>(i) / static_cast<float>(fadeIn);
    // With 100 frames and a fadeOut of 10, frame 90 gets 0.9 and frame 99 gets 0. The min takes
    // the quieter gain where the fades overlap, and a fade of 0 never reaches its division.
    if (frames - i <= fadeOut)
      gain = std::min(gain, static_cast<float>(frames - 1 - i) / static_cast<float>(fadeOut));
    clip.left[i] = audio.left[from + i] * gain;
    clip.right[i] = audio.right[from + i] * gain;
  }
  return clip;
}

}  // namespace velko::synth
