/*
 * Copies the generated demo files from a folder into the blob store and synthesises small WAV
 * clips in memory. Both seed functions walk a fixed list, take each file's size on disk and write
 * it just when the store's size differs, so a repeated run rewrites nothing that already matches.
 * An error stops the run at that file; objects written before it remain, and the next run passes
 * over them.
 */
#include "media_seed.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "demo_media_files.hpp"
#include "demo_videos.hpp"
#include "media/blob_store.hpp"

namespace velko {

namespace {
// Writes the low byte first, as WAV requires: 300 in two bytes becomes 2C 01. At most four bytes
// make sense for a 32-bit value.
void putLE(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A file that can't be opened and one shorter than the given size both fail the read and throw, so
// a partial file is never returned.
std::string readWhole(const std::string& path, std::uintmax_t size) {
  std::string bytes(size, '\0');
  std::ifstream in(path, std::ios::binary);
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size)))
    throw DemoMediaMissing("demo media file unreadable: " + path);
  return bytes;
}
}  // namespace

std::string builtDemoMediaFolder() { return VELKO_DEMO_MEDIA_DIR; }

// The rate must be at least 4, because a note's length is a quarter of it and is used as a
// divisor. One second at 22050 Hz gives 44100 data bytes after a 44-byte header.
std::string synthesiseWav(double baseHz, int seconds, int sampleRate) {
  const std::uint32_t samples = static_cast<std::uint32_t>(seconds * sampleRate);
  const std::uint32_t dataBytes = samples * 2;
  std::string wav;
  wav.reserve(44 + dataBytes);
  wav += "RIFF";
  // The RIFF size leaves out its own 8-byte preamble, hence 36 and not 44.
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
    // Rises from 0 to 1 over 20 ms (441 samples at 22050 Hz) and falls likewise at the end, which
    // avoids a click where the pitch jumps.
    const double envelope = std::min(1.0, std::min(inNote, noteSamples - inNote) / (0.02 * sampleRate));
    const double t = static_cast<double>(i) / sampleRate;
    // The melody over a soft bass an octave below the root.
    const double value = 0.3 * envelope * std::sin(2 * pi * baseHz * ratios[note] * t) +
                         0.1 * std::sin(2 * pi * baseHz * 0.5 * t);
    // The two amplitudes add up to at most 0.4, about 13107, so the sum fits in 16 bits. The
    // unsigned cast keeps the two's complement pattern of negative samples.
    putLE(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value * 32767))), 2);
  }
  return wav;
}

int seedMedia(BlobStore& blobs, const std::string& folder) {
  int present = 0;
  for (const auto& file : demoMediaFiles()) {
    const auto path = folder + "/" + file.key;
    std::error_code error;
    // The error_code form does not throw, so a missing file can be reported with the hint on how
    // to generate it.
    const auto size = std::filesystem::file_size(path, error);
    if (error)
      throw DemoMediaMissing("demo media file missing: " + path +
                             " (building the service generates it with make_demo_media)");
    // A file of another size is an older rendering: the fresh one replaces it.
    if (blobs.size(file.key) != size && !blobs.write(file.key, readWhole(path, size)))
      throw std::runtime_error("the media store refused " + file.key);
    // Files already in place count as well, so a second run returns the same total.
    ++present;
  }
  return present;
}

int seedDemoVideos(BlobStore& blobs, const std::string& folder) {
  int present = 0;
  for (const auto& video : demoVideos()) {
    const auto path = folder + "/" + video.key;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error)
      throw DemoMediaMissing("demo video missing: " + path +
                             " (building the service generates it with make_demo_videos)");
    // The size test comes first, so a file is read into memory just when it has to be written.
    if (blobs.size(video.key) != size && !blobs.write(video.key, readWhole(path, size)))
      throw std::runtime_error("the media store refused " + video.key);
    ++present;
  }
  return present;
}

}  // namespace velko
