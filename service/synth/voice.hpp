#pragma once
// Spoken words over a song: each line starts at its moment, the music ducks under the voice, and
// the voice sits in the middle of the stereo picture in a small room of its own.
#include <vector>

#include "audio_buffer.hpp"

namespace velko::synth {

struct SpokenLine {
  double start = 0;            // seconds from the start of the song
  std::vector<float> samples;  // mono at kSampleRate
};

// How far the music drops while a line is spoken.
inline constexpr float kDuckedMusic = 0.6f;

// Linear interpolation between the rates; enough for speech, whose highest partials lie well below
// either rate's limit.
std::vector<float> resample(const std::vector<float>& samples, int fromRate, int toRate);

// Lays the lines over the music. The music should be at its final level (the voice is set against
// it); a line that runs past the end of the music is cut there.
void overlayVoice(StereoBuffer& music, const std::vector<SpokenLine>& lines);

}  // namespace velko::synth
