#include "media_seed.hpp"

#include <algorithm>
#include <cmath>

#include "media/blob_store.hpp"

namespace velko {

namespace {

void putLE(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
}  // namespace

const std::vector<DemoMedia>& demoMedia() {
  static const std::vector<DemoMedia> media = {
      {"demo/audio/low-tide.wav", "demo/artwork/low-tide.svg", "Low Tide", 220.0, "#962a72"},
      {"demo/audio/night-bus.wav", "demo/artwork/night-bus.svg", "Night Bus", 261.63, "#2a6f96"},
      {"demo/audio/glass-garden.wav", "demo/artwork/glass-garden.svg", "Glass Garden", 293.66, "#3f962a"},
      {"demo/audio/salt-air.wav", "demo/artwork/salt-air.svg", "Salt Air", 246.94, "#2a9690"},
      {"demo/audio/paper-moons.wav", "demo/artwork/paper-moons.svg", "Paper Moons", 329.63, "#96842a"},
      {"demo/audio/neon-rain.wav", "demo/artwork/neon-rain.svg", "Neon Rain", 196.0, "#6a2a96"},
      {"demo/audio/quiet-engines.wav", "demo/artwork/quiet-engines.svg", "Quiet Engines", 174.61, "#96502a"},
      {"demo/audio/open-water.wav", "demo/artwork/open-water.svg", "Open Water", 349.23, "#2a4c96"},
  };
  return media;
}

std::string synthesiseWav(double baseHz, int seconds, int sampleRate) {
  const std::uint32_t samples = static_cast<std::uint32_t>(seconds * sampleRate);
  const std::uint32_t dataBytes = samples * 2;
  std::string wav;
  wav.reserve(44 + dataBytes);
  wav += "RIFF";
  putLE(wav, 36 + dataBytes, 4);
  wav += "WAVEfmt ";
  putLE(wav, 16, 4);  // fmt chunk size
  putLE(wav, 1, 2);   // PCM
  putLE(wav, 1, 2);   // mono
  putLE(wav, static_cast<std::uint32_t>(sampleRate), 4);
  putLE(wav, static_cast<std::uint32_t>(sampleRate * 2), 4);  // byte rate
  putLE(wav, 2, 2);                                           // block align
  putLE(wav, 16, 2);                                          // bits per sample
  wav += "data";
  putLE(wav, dataBytes, 4);

  // A major arpeggio, one note per quarter second, each note with a short fade in and out.
  const double ratios[] = {1.0, 1.25, 1.5, 2.0, 1.5, 1.25};
  const int noteSamples = sampleRate / 4;
  const double pi = std::acos(-1.0);
  for (std::uint32_t i = 0; i < samples; ++i) {
    const int note = static_cast<int>(i / noteSamples) % 6;
    const int inNote = static_cast<int>(i % noteSamples);
    const double envelope = std::min(1.0, std::min(inNote, noteSamples - inNote) / (0.02 * sampleRate));
    const double t = static_cast<double>(i) / sampleRate;
    // The melody over a soft bass an octave below the root.
    const double value = 0.3 * envelope * std::sin(2 * pi * baseHz * ratios[note] * t) +
                         0.1 * std::sin(2 * pi * baseHz * 0.5 * t);
    putLE(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value * 32767))), 2);
  }
  return wav;
}

std::string artworkSvg(const std::string& title, const std::string& hue) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"600\" viewBox=\"0 0 600 600\">"
         "<rect width=\"600\" height=\"600\" fill=\"#111\"/>"
         "<circle cx=\"300\" cy=\"260\" r=\"170\" fill=\"" +
         hue +
         "\"/>"
         "<text x=\"300\" y=\"530\" fill=\"#fff\" font-family=\"sans-serif\" font-size=\"44\" "
         "text-anchor=\"middle\">" +
         title + "</text></svg>";
}

int seedMedia(BlobStore& blobs) {
  int present = 0;
  for (const auto& item : demoMedia()) {
    if (blobs.size(item.audioKey) ||
        blobs.write(item.audioKey, synthesiseWav(item.baseHz, kDemoTrackSeconds)))
      ++present;
    if (blobs.size(item.artworkKey) || blobs.write(item.artworkKey, artworkSvg(item.title, item.hue)))
      ++present;
  }
  return present;
}

}  // namespace velko
