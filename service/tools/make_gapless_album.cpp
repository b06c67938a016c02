// make_gapless_album: writes the gapless demo album's audio and cover into the demo media folder
// at build time, then its list (key and size a line) as the last file.
//
//   make_gapless_album OUT_DIR
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "gapless_album.hpp"
#include "media_file.hpp"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_gapless_album OUT_DIR\n";
    return 2;
  }
  const fs::path outDir = argv[1];
  const auto started = std::chrono::steady_clock::now();
  try {
    fs::remove(outDir / velko::kGaplessAlbumManifest);
    std::string manifest;
    for (const auto& file : velko::renderGaplessAlbumFiles()) {
      velko::tools::writeFileWhole(outDir / file.key, file.bytes);
      manifest += file.key + " " + std::to_string(file.bytes.size()) + "\n";
    }
    velko::tools::writeFileWhole(outDir / velko::kGaplessAlbumManifest, manifest);
  } catch (const std::exception& error) {
    std::cerr << "make_gapless_album: " << error.what() << "\n";
    return 1;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("make_gapless_album: %zu tracks in %.1f s\n", velko::gaplessAlbumTracks().size(), seconds);
  return 0;
}
