/*
 * Turns a stereo buffer into a 16-bit PCM WAV held in a string, and such a WAV back into one mono
 * clip. Numbers go through putLE and readLE, so the result does not depend on the machine's byte
 * order. Writing uses a fixed 44-byte header, while reading walks the chunks until it meets the
 * samples.
 */
#include "wav.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velko::synth {

namespace {
// Lowest byte first: 44100 is 0xAC44, so four bytes come out as 44 AC 00 00.
void putLE(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint32_t readLE(const std::string& bytes, std::size_t at, int width) {
  if (at + width > bytes.size()) throw WavError("WAV data ends inside a header");
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Clamping comes first, as a louder sample would not fit 16 bits: 1.5 becomes 32767 and -1 becomes
// -32767.
std::int16_t toPcm(float sample) {
  return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}
}  // namespace

std::string encodeWav16(const StereoBuffer& audio, int sampleRate) {
  const auto dataBytes = static_cast<std::uint32_t>(audio.frames() * 4);
  std::string wav;
  wav.reserve(44 + dataBytes);
  wav += "RIFF";
  // The RIFF size leaves out its own first eight bytes, hence 36 rather than 44.
  putLE(wav, 36 + dataBytes, 4);
  wav += "WAVEfmt ";
  putLE(wav, 16, 4);  // fmt chunk size
  putLE(wav, 1, 2);   // PCM
  putLE(wav, 2, 2);   // stereo
  putLE(wav, static_cast<std::uint32_t>(sampleRate), 4);
  putLE(wav, static_cast<std::uint32_t>(sampleRate * 4), 4);  // byte rate
  putLE(wav, 4, 2);                                           // block align
  putLE(wav, 16, 2);                                          // bits per sample
  wav += "data";
  putLE(wav, dataBytes, 4);
  for (std::size_t i = 0; i < audio.frames(); ++i) {
    putLE(wav, static_cast<std::uint16_t>(toPcm(audio.left[i])), 2);
    putLE(wav, static_cast<std::uint16_t>(toPcm(audio.right[i])), 2);
  }
  return wav;
}

MonoClip decodeWav16(const std::string& bytes) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
    throw WavError("not a WAV file");
  MonoClip clip;
  int channels = 0;
  std::size_t at = 12;
  // Room for a whole chunk header also keeps the size subtraction below from wrapping.
  while (at + 8 <= bytes.size()) {
    const std::string id = bytes.substr(at, 4);
    // A writer that streams (as espeak-ng does to a pipe) leaves the sizes at their largest value.
    const std::size_t size = std::min<std::size_t>(readLE(bytes, at + 4, 4), bytes.size() - at - 8);
    const std::size_t body = at + 8;
    if (id == "fmt ") {
      if (readLE(bytes, body, 2) != 1 || readLE(bytes, body + 14, 2) != 16) throw WavError("not 16-bit PCM");
      channels = static_cast<int>(readLE(bytes, body + 2, 2));
      clip.sampleRate = static_cast<int>(readLE(bytes, body + 4, 4));
      if (channels < 1 || channels > 2) throw WavError("neither mono nor stereo");
    } else if (id == "data") {
      // The channel count is needed to split the data into frames.
      if (channels == 0) throw WavError("sample data before the format");
      // An incomplete last frame is dropped: 10 bytes of stereo give 2 frames.
      const std::size_t frames = size / (2 * channels);
      clip.samples.resize(frames);
      for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < channels; ++c)
          sum += static_cast<std::int16_t>(readLE(bytes, body + (f * channels + c) * 2, 2)) / 32768.0f;
        clip.samples[f] = sum / channels;
      }
      return clip;
    }
    // Chunks are padded to an even length: after a 5-byte body the next header starts at body + 6.
    at = body + size + (size % 2);
  }
  throw WavError("no sample data");
}

}  // namespace velko::synth
