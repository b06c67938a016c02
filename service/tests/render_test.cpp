/*
 * Renders a short song plan to stereo samples and measures the result instead of comparing it with
 * stored audio. One test checks length, peak and loudness bar by bar, using the level helpers and
 * the plan's own bar timing. The other renders repeatedly to show that output depends on the plan
 * and its seed alone.
 */
#include "render.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "synth_support.hpp"

namespace velko::test {
namespace {

// Root mean square over the half-open range from..to, which must not be empty since the sum is
// divided by its length. Samples 3 and 4 give sqrt(25 / 2), about 3.54.
double rms(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

float peak(const synth::StereoBuffer& audio) {
  float level = 0;
  for (std::size_t i = 0; i < audio.frames(); ++i)
    level = std::max({level, std::fabs(audio.left[i]), std::fabs(audio.right[i])});
  return level;
}

TEST(RenderSong, HasThePlannedLengthAFixedPeakAndSoundsThroughout) {
  const auto plan = shortSong();
  const auto audio = synth::renderSong(plan);
  ASSERT_EQ(static_cast<std::int64_t>(audio.frames()), synth::totalFrames(plan));
  EXPECT_NEAR(peak(audio), synth::kPeakLevel, 1e-6);
  // Every bar before the outro carries sound on both sides; the chorus is louder than the intro.
  for (int bar = 0; bar < synth::totalBars(plan) - 1; ++bar) {
    SCOPED_TRACE(bar);
    // A bar's end is computed by the same expression as the next bar's start, so the truncation to
    // whole frames leaves no gap or overlap between slices.
    const auto from = static_cast<std::size_t>(synth::secondsAtBar(plan, bar) * synth::kSampleRate);
    const auto to = static_cast<std::size_t>(synth::secondsAtBar(plan, bar + 1) * synth::kSampleRate);
    EXPECT_GT(rms(audio.left, from, to), 0.02);
    EXPECT_GT(rms(audio.right, from, to), 0.02);
  }
  auto barLevel = [&](int bar) {
    return rms(audio.left, static_cast<std::size_t>(synth::secondsAtBar(plan, bar) * synth::kSampleRate),
               static_cast<std::size_t>(synth::secondsAtBar(plan, bar + 1) * synth::kSampleRate));
  };
  EXPECT_GT(barLevel(synth::firstBarOf(plan, synth::SectionKind::Chorus)), barLevel(0));
  // The outro fades out: the last tenth of a second is all but silent.
  const auto end = audio.frames();
  EXPECT_LT(rms(audio.left, end - synth::kSampleRate / 10, end), 0.001);
}

TEST(RenderSong, TheSamePlanGivesTheSameSamplesAndAnotherSeedOthers) {
  const auto plan = shortSong();
  const auto first = synth::renderSong(plan);
  const auto again = synth::renderSong(plan);
  EXPECT_EQ(first.left, again.left);
  EXPECT_EQ(first.right, again.right);
  const auto other = synth::renderSong(shortSong(120.0, 99));
  // Equal lengths are required first, so that the inequality below can only come from differing
  // sample values.
  ASSERT_EQ(other.frames(), first.frames());
  EXPECT_NE(other.left, first.left);
  EXPECT_NE(first.left, first.right);  // panned parts and the crash make the sides differ
}

}  // namespace
}  // namespace velko::test
