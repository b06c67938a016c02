// The pictures that follow the music: what they measure of the sound, and frames that move with it.
#include "visualiser.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "canvas.hpp"
#include "spectrum.hpp"

namespace velko::test {
namespace {

// Samples per second; the tests turn seconds into sample counts with it.
constexpr int kRate = 44100;
// The third number is taken as frames a second throughout, so 24 frames are one second of sound.
constexpr synth::VideoFormat kSmall{64, 112, 24};

// Silence, then a 2 s stretch of a tone with a kick on every half second.
synth::StereoBuffer toneWithKicks(double seconds, double toneHz, double from) {
  synth::StereoBuffer audio(static_cast<std::size_t>(seconds * kRate));
  const double pi = std::acos(-1.0);
  for (std::size_t i = 0; i < audio.frames(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    if (t < from) continue;
    // The kick restarts at phase zero every half second and its envelope has fallen to exp(-9),
    // about 0.0001, by then, so kicks don't overlap. Tone and kick together stay below 0.3 + 0.6 =
    // 0.9, short of full scale.
    const double sinceKick = std::fmod(t - from, 0.5);
    const double kick = std::exp(-sinceKick * 18) * std::sin(2 * pi * 55 * sinceKick);
    const float v = static_cast<float>(0.3 * std::sin(2 * pi * toneHz * t) + 0.6 * kick);
    audio.left[i] = audio.right[i] = v;
  }
  return audio;
}

// Averages the first width * height bytes, the brightness plane that opens an I420 frame.
double lumaOf(const std::vector<std::uint8_t>& frame, int width, int height) {
  double sum = 0;
  for (int i = 0; i < width * height; ++i) sum += frame[static_cast<std::size_t>(i)];
  return sum / (width * height);
}

double difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
  return sum / static_cast<double>(a.size());
}

TEST(Spectrum, ATonesEnergyLandsInTheBandThatHoldsItsFrequency) {
  std::vector<float> window(2048);
  for (std::size_t i = 0; i < window.size(); ++i)
    window[i] = static_cast<float>(std::sin(2 * std::acos(-1.0) * 1000 * static_cast<double>(i) / kRate));
  const auto levels = synth::bandLevels(window, kRate, 24, 40, 12000);
  ASSERT_EQ(levels.size(), 24u);
  // 1 kHz lies in band 13 of 24 log steps from 40 Hz to 12 kHz.
  const auto loudest = std::max_element(levels.begin(), levels.end()) - levels.begin();
  // ln(25) / ln(300) * 24 is 13.54, hence band 13. Band 2 spans about 64 to 82 Hz, far below the
  // tone.
  EXPECT_EQ(loudest, static_cast<long>(std::floor(24 * std::log(1000.0 / 40) / std::log(12000.0 / 40))));
  EXPECT_LT(levels[2], levels[static_cast<std::size_t>(loudest)] / 50);
}

TEST(Visualiser, MeasuresSilenceAsNothingAndMarksTheKicksAsBeats) {
  const auto audio = toneWithKicks(4, 880, 2);
  // 96 frames cover the 4 s; the kicks start at frame 48.
  const synth::Visualiser pictures(audio, kRate, 0, 4 * 24, kSmall, 200, synth::VideoLook::Sun, 1);
  ASSERT_EQ(pictures.frameCount(), 96);
  // Frame 24 is 1 s in, still silent; frame 72 is 3 s in, on a kick.
  EXPECT_LT(pictures.features(24).level, 0.01f);
  EXPECT_EQ(pictures.features(24).beat, 0.0f);
  EXPECT_GT(pictures.features(72).level, 0.3f);
  int beats = 0;
  // Kicks fall on frames 48, 60, 72 and 84. Starting at 49 leaves three certain ones, and the
  // bounds allow for a detection that comes a frame late.
  for (int f = 49; f < 96; ++f)
    if (pictures.features(f).beat == 1.0f) ++beats;
  EXPECT_GE(beats, 3);  // a kick every half second over the last two seconds
  EXPECT_LE(beats, 5);
  for (float band : pictures.features(72).bands) {
    EXPECT_GE(band, 0.0f);
    EXPECT_LE(band, 1.0f);
  }
}

TEST(Visualiser, EveryLookMovesFromSecondToSecondAndNoFrameIsDark) {
  const auto audio = toneWithKicks(5, 440, 0);
  for (auto look : {synth::VideoLook::Sun, synth::VideoLook::Skyline, synth::VideoLook::Tunnel}) {
    SCOPED_TRACE(static_cast<int>(look));
    const synth::Visualiser pictures(audio, kRate, 0.5, 4 * 24, kSmall, 30, look, 7);
    const auto first = pictures.frame(0);
    ASSERT_EQ(first.size(), static_cast<std::size_t>(64 * 112 * 3 / 2));
    // The sound repeats exactly after one second, so a difference between these two frames has to
    // come from movement over time. The last pair is 60 and 84, inside the 96 frames.
    for (int f = 0; f < 72; f += 12) {
      const auto now = pictures.frame(f), later = pictures.frame(f + 24);
      // Black is 16 in video range, so 35 asks for visibly more than an empty picture.
      EXPECT_GT(lumaOf(now, 64, 112), 35);
      EXPECT_GT(difference(now, later), 1.0) << "frames " << f << " and " << f + 24;
    }
    // A fresh object asked for frame 30 alone must match one that has already drawn others: a
    // frame depends on the arguments, not on earlier calls.
    EXPECT_EQ(pictures.frame(30),
              synth::Visualiser(audio, kRate, 0.5, 4 * 24, kSmall, 30, look, 7).frame(30));
  }
}

TEST(Visualiser, TheColoursFollowTheHue) {
  const auto audio = toneWithKicks(2, 440, 0);
  const auto red = synth::Visualiser(audio, kRate, 0, 24, kSmall, 0, synth::VideoLook::Sun, 1).frame(0);
  const auto blue = synth::Visualiser(audio, kRate, 0, 24, kSmall, 230, synth::VideoLook::Sun, 1).frame(0);
  // V (red difference) of the top left corner's chroma sample.
  const std::size_t v = 64 * 112 + 32 * 56;
  // 128 is neutral: red pushes V above it, blue pulls it below.
  EXPECT_GT(red[v], 140);
  EXPECT_LT(blue[v], 128);
}

TEST(Canvas, ConvertsColoursToVideoRangeYuv) {
  // Four pixels give four Y bytes, then one U at index 4 and one V at index 5.
  synth::Canvas canvas(2, 2);
  canvas.fillGradient({1, 1, 1}, {1, 1, 1});
  auto white = canvas.toI420();
  EXPECT_EQ(white[0], 235);
  EXPECT_EQ(white[4], 128);
  EXPECT_EQ(white[5], 128);
  canvas.fillGradient({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(canvas.toI420()[0], 16);
  const auto red = synth::hslColour(0, 1, 0.5);
  EXPECT_FLOAT_EQ(red.r, 1);
  EXPECT_FLOAT_EQ(red.g, 0);
  EXPECT_FLOAT_EQ(red.b, 0);
}

}  // namespace
}  // namespace velko::test
