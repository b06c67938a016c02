// Spoken words over music, and the WAV files they travel in between the tools.
#include "voice.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "song_plan.hpp"
#include "wav.hpp"

namespace velko::test {
namespace {

constexpr std::size_t kRate = synth::kSampleRate;

// 0.05 radians a sample is a sine of about 351 Hz at 44.1 kHz, with an RMS near 0.35.
synth::StereoBuffer steadyMusic(double seconds) {
  synth::StereoBuffer music(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < music.frames(); ++i)
    music.left[i] = music.right[i] = static_cast<float>(0.5 * std::sin(i * 0.05));
  return music;
}

// Measures from `from` up to, but not including, `to`, in seconds. The stretch must not be empty
// and must lie within the samples, as neither is checked.
double rms(const std::vector<float>& samples, double from, double to) {
  double sum = 0;
  const auto a = static_cast<std::size_t>(from * kRate), b = static_cast<std::size_t>(to * kRate);
  for (std::size_t i = a; i < b; ++i) sum += samples[i] * samples[i];
  return std::sqrt(sum / static_cast<double>(b - a));
}

TEST(Voice, ALineSoundsFromItsMomentAndTheMusicDucksUnderIt) {
  const auto quietMusic = steadyMusic(6);
  // A second of noise, which like speech has no steady tone for the room to ring with or against.
  synth::SpokenLine line{2.0, std::vector<float>(kRate, 0.0f)};
  // A fixed seed gives the same noise on every run. The unsigned state wraps on overflow, and its
  // upper 24 bits are scaled to between -1 and just below 1.
  std::uint32_t state = 1;
  for (auto& sample : line.samples) {
    state = state * 1664525u + 1013904223u;
    sample = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
  }
  auto mixed = quietMusic;
  synth::overlayVoice(mixed, {line});
  // Before the line, untouched; while it is spoken, the voice; well after it, the music as it was.
  EXPECT_NEAR(rms(mixed.left, 0.5, 1.8), rms(quietMusic.left, 0.5, 1.8), 1e-6);
  // The line lasts from 2.0 to 3.0 s, so measuring up to 2.9 stays inside it.
  EXPECT_GT(rms(mixed.left, 2.0, 2.9), rms(quietMusic.left, 2.0, 2.9) * 1.2);
  // Taking away the music at its ducked level leaves the voice, which shows that the louder mix
  // really comes from the words.
  std::vector<float> voiceOnly(mixed.frames());
  for (std::size_t i = 0; i < mixed.frames(); ++i)
    voiceOnly[i] = mixed.left[i] - synth::kDuckedMusic * quietMusic.left[i];
  EXPECT_GT(rms(voiceOnly, 2.0, 2.9), 0.25);
  EXPECT_NEAR(rms(mixed.left, 5.0, 5.9), rms(quietMusic.left, 5.0, 5.9), 0.02);  // the room's tail has died
}

TEST(Voice, ALinePastTheEndIsCutThere) {
  auto music = steadyMusic(1);
  // The line would run from 0.5 to 1.5 s, but the music must keep its one second of frames.
  synth::overlayVoice(music, {{0.5, std::vector<float>(kRate, 0.5f)}});
  EXPECT_EQ(music.frames(), kRate);
}

TEST(Voice, ResamplingKeepsTheDurationAndTheShape) {
  std::vector<float> ramp(22050);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 22050.0f;
  // Output sample i lies at input position i / 2: sample 1 falls halfway between the first two
  // inputs, and sample 22050 on input 11025, which is 0.5.
  const auto doubled = synth::resample(ramp, 22050, 44100);
  ASSERT_EQ(doubled.size(), 44100u);
  EXPECT_FLOAT_EQ(doubled[0], 0.0f);
  EXPECT_NEAR(doubled[1], 0.5f / 22050, 1e-7);
  EXPECT_NEAR(doubled[22050], 0.5f, 1e-4);
  // Equal rates must hand the samples back exactly, with no rounding.
  EXPECT_EQ(synth::resample(ramp, 44100, 44100), ramp);
}

TEST(Wav, WrittenStereoReadsBackAsItsMonoAverage) {
  synth::StereoBuffer audio(4);
  audio.left = {0.5f, -0.5f, 1.0f, 2.0f};
  audio.right = {0.5f, 0.5f, -1.0f, 2.0f};
  const auto wav = synth::encodeWav16(audio, 22050);
  // A 44-byte header, then four frames of two channels at two bytes each.
  EXPECT_EQ(wav.size(), 44u + 4 * 4);
  const auto clip = synth::decodeWav16(wav);
  EXPECT_EQ(clip.sampleRate, 22050);
  ASSERT_EQ(clip.samples.size(), 4u);
  // One 16-bit step is about 0.00003, so this tolerance leaves room for rounding.
  EXPECT_NEAR(clip.samples[0], 0.5f, 1e-4);
  EXPECT_NEAR(clip.samples[1], 0.0f, 1e-4);
  EXPECT_NEAR(clip.samples[2], 0.0f, 1e-4);
  EXPECT_NEAR(clip.samples[3], 1.0f, 1e-3);  // clipped to full scale
}

TEST(Wav, AStreamedFileWithOpenEndedSizesIsReadToItsEnd) {
  synth::StereoBuffer audio(3);
  audio.left = audio.right = {0.25f, 0.25f, 0.25f};
  auto wav = synth::encodeWav16(audio, 8000);
  // Bytes 4 and 40 hold the RIFF size and the data size. All ones is what a writer leaves when it
  // cannot go back to fill them in, so the reader has to stop at the real end.
  for (std::size_t at : {4u, 40u}) wav.replace(at, 4, "\xff\xff\xff\xff");
  EXPECT_EQ(synth::decodeWav16(wav).samples.size(), 3u);
  // The explicit length keeps the zero bytes; without it the string would end after "RIFF".
  EXPECT_THROW(synth::decodeWav16(std::string("RIFF\0\0\0\0WAVE", 12)), synth::WavError);  // no samples
  EXPECT_THROW(synth::decodeWav16("not a wav"), synth::WavError);
}

}  // namespace
}  // namespace velko::test
