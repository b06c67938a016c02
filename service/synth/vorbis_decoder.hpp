#pragma once
// Ogg Vorbis back to samples through libvorbisfile, for the tools that build on finished tracks
// (the videos take their sound and their motion from them).
#include <string>

#include "audio_buffer.hpp"
#include "vorbis_encoder.hpp"

namespace velko::synth {

struct DecodedAudio {
  int sampleRate = 0;
  StereoBuffer audio;  // a mono stream comes back on both sides
};

// Throws EncodeError when the bytes are not a Vorbis stream.
DecodedAudio decodeOggVorbis(const std::string& bytes);

}  // namespace velko::synth
