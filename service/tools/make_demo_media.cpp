// make_demo_media: writes the demo's synthesised audio, its spoken words, its drawn artwork and the
// stand-in Apple Music catalogue's preview clips into a folder at build time, so that the service
// only copies finished files when it seeds the demo.
//
//   make_demo_media OUT_DIR --espeak ESPEAK_NG [--jobs N]
//
// Every file is written beside its final name and renamed into place; the list of keys with
// their sizes goes to OUT_DIR/manifest.txt last, so a present manifest means a complete folder.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "demo_media_files.hpp"
#include "media_file.hpp"
#include "run_program.hpp"
#include "song_plan.hpp"
#include "voice.hpp"
#include "wav.hpp"

namespace fs = std::filesystem;

namespace {

struct Options {
  fs::path outDir;
  std::string espeak;
  unsigned jobs = 2;
};

bool parse(int argc, char** argv, Options& options) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--jobs" && i + 1 < args.size()) {
      const int jobs = std::atoi(args[++i].c_str());
      if (jobs < 1) return false;
      options.jobs = static_cast<unsigned>(jobs);
    } else if (args[i] == "--espeak" && i + 1 < args.size()) {
      options.espeak = args[++i];
    } else if (options.outDir.empty() && args[i].rfind("--", 0) != 0) {
      options.outDir = args[i];
    } else {
      return false;
    }
  }
  return !options.outDir.empty() && !options.espeak.empty();
}


std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// espeak-ng writes each line to a WAV file of its own in a scratch folder.
velko::Speaker espeakSpeaker(const std::string& espeak, const fs::path& scratch) {
  auto counter = std::make_shared<std::atomic<int>>(0);
  return [espeak, scratch, counter](const std::string& words, const std::string& voice, int pace) {
    fs::create_directories(scratch);
    const auto path = scratch / ("line-" + std::to_string((*counter)++) + ".wav");
    velko::tools::runProgram(espeak, {"-v", voice, "-s", std::to_string(pace), "-w", path.string(), words});
    const auto clip = velko::synth::decodeWav16(readFile(path));
    fs::remove(path);
    return velko::synth::resample(clip.samples, clip.sampleRate, velko::synth::kSampleRate);
  };
}

// Renders the files on `jobs` threads; the files come in the list's order, audio first, as it
// takes longest.
std::vector<std::size_t> renderAll(const fs::path& outDir, unsigned jobs, const velko::Speaker& speak) {
  const auto& files = velko::demoMediaFiles();
  std::vector<std::size_t> sizes(files.size(), 0);
  std::atomic<std::size_t> next{0};
  std::mutex failureMutex;
  std::string failure;
  auto work = [&] {
    for (std::size_t i = next++; i < files.size(); i = next++) {
      try {
        const auto bytes = velko::renderDemoMediaFile(files[i], speak);
        velko::tools::writeFileWhole(outDir / files[i].key, bytes);
        sizes[i] = bytes.size();
      } catch (const std::exception& error) {
        const std::lock_guard lock(failureMutex);
        failure = files[i].key + ": " + error.what();
      }
    }
  };
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < std::max(1u, jobs); ++t) threads.emplace_back(work);
  for (auto& thread : threads) thread.join();
  if (!failure.empty()) throw std::runtime_error(failure);
  return sizes;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::cerr << "usage: make_demo_media OUT_DIR --espeak ESPEAK_NG [--jobs N]\n";
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();
  try {
    fs::remove(options.outDir / "manifest.txt");
    const auto scratch = options.outDir / "speech.part";
    const auto sizes = renderAll(options.outDir, options.jobs, espeakSpeaker(options.espeak, scratch));
    fs::remove_all(scratch);
    std::string manifest;
    std::size_t total = 0;
    const auto& files = velko::demoMediaFiles();
    for (std::size_t i = 0; i < files.size(); ++i) {
      manifest += files[i].key + " " + std::to_string(sizes[i]) + "\n";
      total += sizes[i];
    }
    velko::tools::writeFileWhole(options.outDir / "manifest.txt", manifest);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("make_demo_media: %zu files, %.1f MB in %.1f s on %u threads\n", files.size(), total / 1e6,
                seconds, options.jobs);
  } catch (const std::exception& error) {
    std::cerr << "make_demo_media: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
