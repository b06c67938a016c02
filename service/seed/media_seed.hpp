#pragma once
// Synthesised demo media: short PCM WAV tracks and SVG artwork, generated from fixed
// parameters so that every run produces the same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace velko {

class BlobStore;

struct DemoMedia {
  const char* audioKey;
  const char* artworkKey;
  const char* title;
  double baseHz;    // root of the melody
  const char* hue;  // artwork colour
};

inline constexpr int kDemoTrackSeconds = 8;

const std::vector<DemoMedia>& demoMedia();

// 16-bit mono PCM WAV of a short arpeggio on baseHz.
std::string synthesiseWav(double baseHz, int seconds, int sampleRate = 22050);
std::string artworkSvg(const std::string& title, const std::string& hue);

// Writes the demo media that is missing; returns the number of objects in place.
int seedMedia(BlobStore& blobs);

}  // namespace velko
