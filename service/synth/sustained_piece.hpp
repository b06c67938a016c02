#pragma once
// One continuous piece for albums meant to play without gaps: a sustained chord whose root glides
// slowly upward, rendered in one pass and then cut into parts. Played back to back, the parts give
// the piece again sample for sample, so any gap or overlap between them is audible and measurable.
#include <cstdint>
#include <vector>

#include "audio_buffer.hpp"

namespace velko::synth {

struct SustainedPiece {
  double seconds = 80.0;
  double fromHz = 110.0;  // the root at the start
  double toHz = 165.0;    // and at the end, reached along an exponential glide
  double fadeInSeconds = 1.5;
  double fadeOutSeconds = 3.0;
  // A soft bed of low, seeded noise under the chord, like air in the room. A chord alone repeats
  // every few milliseconds, so a stretch of it cannot tell where in the piece it lies; the noise
  // never repeats, which lets a recording be lined up with the piece to the sample.
  double airLevel = 0.06;
  double airCornerHz = 1200.0;
  std::uint64_t seed = 7;
};

// Exactly round(seconds * kSampleRate) frames of stereo audio.
StereoBuffer renderSustainedPiece(const SustainedPiece& piece);

// The frame nearest `nominal` (within a few milliseconds) where the left channel stands furthest
// from zero, so a cut there falls on a loud sample rather than a zero crossing.
std::int64_t loudFrameNear(const StereoBuffer& audio, std::int64_t nominal);

// Frames [from, to) of the audio.
StereoBuffer cutFrames(const StereoBuffer& audio, std::int64_t from, std::int64_t to);

}  // namespace velko::synth
