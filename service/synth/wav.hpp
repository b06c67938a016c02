#pragma once
// 16-bit PCM WAV: written for the tools that take audio as a file (the video encoder), read from
// the tools that give it as one (the speech synthesiser).
#include <stdexcept>
#include <string>
#include <vector>

#include "audio_buffer.hpp"

namespace velko::synth {

class WavError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct MonoClip {
  int sampleRate = 0;
  std::vector<float> samples;  // the channels averaged, -1..1
};

std::string encodeWav16(const StereoBuffer& audio, int sampleRate);
// Throws WavError unless the bytes are 16-bit PCM WAV with one or two channels.
MonoClip decodeWav16(const std::string& bytes);

}  // namespace velko::synth
