#pragma once
// Ogg Vorbis through libvorbisenc and libogg. The stream's serial number is given, not random,
// so the same audio always encodes to the same bytes.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "audio_buffer.hpp"

namespace velko::synth {

struct VorbisSettings {
  int sampleRate = 44100;
  float quality = 0.1f;  // libvorbis VBR quality, -0.1..1
  int serial = 1;
  std::vector<std::pair<std::string, std::string>> comments;  // e.g. {"TITLE", "Low Tide"}
};

class EncodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws EncodeError when libvorbis refuses the settings.
std::string encodeOggVorbis(const StereoBuffer& audio, const VorbisSettings& settings);

}  // namespace velko::synth
