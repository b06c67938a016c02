/*
 * Encodes generated audio to Ogg Vorbis and reads it back with OggReader, since lossy output
 * cannot be expected to match the source exactly. The tests cover length, tags and closeness of
 * the decoded signal, seeking against playing through, repeatable output and refused sample rates.
 * Two steady tones serve as input where a simple known signal is enough, and a rendered song is
 * used for the seek.
 */
#include "vorbis_encoder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ogg_reader.hpp"
#include "render.hpp"
#include "synth_support.hpp"

namespace velko::test {
namespace {

// Two seconds of a 440 Hz tone on the left and 660 Hz on the right.
synth::StereoBuffer tones() {
  synth::StereoBuffer audio(2 * synth::kSampleRate);
  const double pi = std::acos(-1.0);
  for (std::size_t i = 0; i < audio.frames(); ++i) {
    audio.left[i] = static_cast<float>(0.5 * std::sin(2 * pi * 440.0 * i / synth::kSampleRate));
    audio.right[i] = static_cast<float>(0.5 * std::sin(2 * pi * 660.0 * i / synth::kSampleRate));
  }
  return audio;
}

TEST(VorbisEncoder, WritesAStreamAPlayerOpensWithTheExactLengthAndTags) {
  const auto audio = tones();
  synth::VorbisSettings settings;
  settings.comments = {{"TITLE", "Low & Slow"}, {"ARTIST", "Ana Rui"}};
  const auto bytes = synth::encodeOggVorbis(audio, settings);
  ASSERT_EQ(bytes.substr(0, 4), "OggS");
  OggReader reader(bytes);
  ASSERT_TRUE(reader.opened());
  EXPECT_TRUE(reader.seekable());
  EXPECT_EQ(reader.channels(), 2);
  EXPECT_EQ(reader.rate(), 44100);
  EXPECT_EQ(reader.frames(), static_cast<std::int64_t>(audio.frames()));
  EXPECT_EQ(reader.comment("TITLE"), "Low & Slow");
  EXPECT_EQ(reader.comment("ARTIST"), "Ana Rui");
  // Lossy, but the tone survives: the decoded left side follows the original closely.
  const auto decoded = reader.readLeft(4410);
  ASSERT_EQ(decoded.size(), 4410u);
  double error = 0, signal = 0;
  // Both sums cover the same 3410 samples, 1000 to 4409, so their ratio is the error energy
  // relative to the tone; 0.01 means 20 dB below it.
  for (std::size_t i = 1000; i < decoded.size(); ++i) {
    error += std::pow(decoded[i] - audio.left[i], 2);
    signal += std::pow(audio.left[i], 2);
  }
  EXPECT_LT(error / signal, 0.01);
}

TEST(VorbisEncoder, ASeekLandsOnTheSampleAndDecodesWhatPlayingThroughGives) {
  const auto plan = shortSong();
  const auto bytes = synth::encodeOggVorbis(synth::renderSong(plan), {});
  const std::int64_t target = synth::totalFrames(plan) / 2 + 123;
  OggReader straight(bytes);
  ASSERT_TRUE(straight.opened());
  ASSERT_EQ(straight.frames(), synth::totalFrames(plan));
  // Reading moves the reader on, so taking exactly target samples here makes the next read start
  // where the seek should land.
  ASSERT_EQ(straight.readLeft(target).size(), static_cast<std::size_t>(target));
  const auto expected = straight.readLeft(2048);

  OggReader seeking(bytes);
  ASSERT_TRUE(seeking.seekTo(target));
  EXPECT_EQ(seeking.position(), target);
  const auto landed = seeking.readLeft(2048);
  ASSERT_EQ(landed.size(), expected.size());
  // The largest level is kept beside the largest difference, because two silent stretches would
  // match and prove nothing about the seek.
  float difference = 0, level = 0;
  for (std::size_t i = 0; i < landed.size(); ++i) {
    difference = std::max(difference, std::fabs(landed[i] - expected[i]));
    level = std::max(level, std::fabs(expected[i]));
  }
  EXPECT_GT(level, 0.01f);  // music, not silence
  EXPECT_LT(difference, 1e-4f);
}

TEST(VorbisEncoder, TheSameAudioAndSerialGiveTheSameBytes) {
  const auto audio = tones();
  synth::VorbisSettings settings;
  // The serial goes into the header of each Ogg page, so it must be equal for equal bytes, and
  // changing it alone changes the output.
  settings.serial = 7;
  const auto first = synth::encodeOggVorbis(audio, settings);
  EXPECT_EQ(synth::encodeOggVorbis(audio, settings), first);
  settings.serial = 8;
  EXPECT_NE(synth::encodeOggVorbis(audio, settings), first);
}

TEST(VorbisEncoder, RefusesSettingsLibvorbisCannotEncode) {
  const auto audio = tones();
  // Zero, negative and far too high rates must each end in EncodeError, not in an empty or broken
  // stream.
  for (int rate : {0, -44100, 1000000}) {
    SCOPED_TRACE(rate);
    synth::VorbisSettings settings;
    settings.sampleRate = rate;
    EXPECT_THROW(synth::encodeOggVorbis(audio, settings), synth::EncodeError);
  }
}

}  // namespace
}  // namespace velko::test
