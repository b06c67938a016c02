/*
 * Lays spoken lines over finished music. The music is first turned down around each line, then the
 * lines are levelled, placed in the centre of a separate stereo buffer, given a little room of
 * their own and added on top. The music buffer is changed in place and keeps its length. The sum
 * is not limited here, so the caller has to set the final level.
 */
#include "voice.hpp"

#include <algorithm>
#include <cmath>

#include "reverb.hpp"
#include "song_plan.hpp"

namespace velko::synth {

namespace {
constexpr float kVoicePeak = 0.8f;
constexpr float kVoiceRoom = 0.25f;
constexpr double kDuckIn = 0.12;  // seconds the music takes to drop before a line
constexpr double kDuckOut = 0.4;  // and to come back after it

// 1 while a line is spoken, ramping in before it and out after it.
std::vector<float> presence(std::size_t frames, const std::vector<SpokenLine>& lines) {
  // Takes the larger value where lines overlap, so the music is not turned down twice. A
  // one-second line at 2.0 s ramps in from 1.88, holds 1 until 3.0 and is back to 0 at 3.4.
  std::vector<float> level(frames, 0.0f);
  for (const auto& line : lines) {
    const double from = line.start - kDuckIn;
    const double to = line.start + static_cast<double>(line.samples.size()) / kSampleRate;
    // A line at the very start would ramp in from before frame 0; clamping keeps the cast to an
    // unsigned index valid, and the music simply begins already lowered.
    const auto first = static_cast<std::size_t>(std::max(0.0, from * kSampleRate));
    const auto last = std::min(frames, static_cast<std::size_t>((to + kDuckOut) * kSampleRate));
    for (std::size_t i = first; i < last; ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      const double in = std::clamp((t - from) / kDuckIn, 0.0, 1.0);
      const double out = std::clamp(1.0 - (t - to) / kDuckOut, 0.0, 1.0);
      level[i] = std::max(level[i], static_cast<float>(std::min(in, out)));
    }
  }
  return level;
}
}  // namespace

// Linear interpolation between neighbouring samples. Empty input returns early, which also keeps
// size() - 1 from wrapping round.
std::vector<float> resample(const std::vector<float>& samples, int fromRate, int toRate) {
  if (samples.empty() || fromRate == toRate) return samples;
  const auto frames = static_cast<std::size_t>(
      std::llround(static_cast<double>(samples.size()) * toRate / static_cast<double>(fromRate)));
  std::vector<float> out(frames);
  const double step = static_cast<double>(fromRate) / toRate;
  for (std::size_t i = 0; i < frames; ++i) {
    const double at = i * step;
    const auto left = static_cast<std::size_t>(at);
    // The last positions can fall beyond the final sample, which is then held: 3 samples doubled
    // to 6 frames end at position 2.5, between sample 2 and itself.
    const auto right = std::min(left + 1, samples.size() - 1);
    const auto weight = static_cast<float>(at - static_cast<double>(left));
    out[i] = samples[std::min(left, samples.size() - 1)] * (1.0f - weight) + samples[right] * weight;
  }
  return out;
}

void overlayVoice(StereoBuffer& music, const std::vector<SpokenLine>& lines) {
  const std::size_t frames = music.frames();
  const auto ducking = presence(frames, lines);
  for (std::size_t i = 0; i < frames; ++i) {
    // Presence 0 leaves the music alone, presence 1 brings it down to kDuckedMusic.
    const float gain = 1.0f - (1.0f - kDuckedMusic) * ducking[i];
    music.left[i] *= gain;
    music.right[i] *= gain;
  }
  StereoBuffer voice(frames);
  std::vector<float> send(frames, 0.0f);
  // Equal-power centre: about 0.707 on each side, so a peak of 0.8 arrives as 0.57 per channel.
  const float centre = std::sqrt(0.5f);
  for (const auto& line : lines) {
    float peak = 0.0f;
    for (float s : line.samples) peak = std::max(peak, std::fabs(s));
    // A silent or empty line has no peak to scale by.
    if (peak <= 0.0f) continue;
    const float gain = kVoicePeak / peak;
    const auto start = static_cast<std::size_t>(std::llround(std::max(0.0, line.start) * kSampleRate));
    // Samples that run past the end of the music are dropped, and overlapping lines add up.
    for (std::size_t k = 0; k < line.samples.size() && start + k < frames; ++k) {
      const float s = line.samples[k] * gain;
      voice.left[start + k] += s * centre;
      voice.right[start + k] += s * centre;
      send[start + k] += s;
    }
  }
  // Only the voice goes through this send, so the music's own reverb is not fed back into it.
  addReverb(send, voice, kVoiceRoom);
  for (std::size_t i = 0; i < frames; ++i) {
    music.left[i] += voice.left[i];
    music.right[i] += voice.right[i];
  }
}

}  // namespace velko::synth
