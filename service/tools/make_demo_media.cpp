// make_demo_media: writes the demo's synthesised audio and drawn artwork into a folder at build
// time, so that the service only copies finished files when it seeds the demo.
//
//   make_demo_media OUT_DIR [--jobs N]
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
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "demo_media_files.hpp"

namespace fs = std::filesystem;

namespace {

struct Options {
  fs::path outDir;
  unsigned jobs = 2;
};

bool parse(int argc, char** argv, Options& options) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--jobs" && i + 1 < args.size()) {
      const int jobs = std::atoi(args[++i].c_str());
      if (jobs < 1) return false;
      options.jobs = static_cast<unsigned>(jobs);
    } else if (options.outDir.empty() && args[i].rfind("--", 0) != 0) {
      options.outDir = args[i];
    } else {
      return false;
    }
  }
  return !options.outDir.empty();
}

void writeFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  const fs::path partial = path.string() + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("could not write " + partial.string());
  }
  fs::rename(partial, path);
}

// Renders the files on `jobs` threads; audio first, as it takes longest.
std::vector<std::size_t> renderAll(const fs::path& outDir, unsigned jobs) {
  const auto& files = velko::demoMediaFiles();
  std::vector<std::size_t> sizes(files.size(), 0);
  std::atomic<std::size_t> next{0};
  std::mutex failureMutex;
  std::string failure;
  auto work = [&] {
    for (std::size_t i = next++; i < files.size(); i = next++) {
      try {
        const auto bytes = velko::renderDemoMediaFile(files[i]);
        writeFile(outDir / files[i].key, bytes);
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
    std::cerr << "usage: make_demo_media OUT_DIR [--jobs N]\n";
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();
  try {
    fs::remove(options.outDir / "manifest.txt");
    const auto sizes = renderAll(options.outDir, options.jobs);
    std::string manifest;
    std::size_t total = 0;
    const auto& files = velko::demoMediaFiles();
    for (std::size_t i = 0; i < files.size(); ++i) {
      manifest += files[i].key + " " + std::to_string(sizes[i]) + "\n";
      total += sizes[i];
    }
    writeFile(options.outDir / "manifest.txt", manifest);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("make_demo_media: %zu files, %.1f MB in %.1f s on %u threads\n", files.size(), total / 1e6,
                seconds, options.jobs);
  } catch (const std::exception& error) {
    std::cerr << "make_demo_media: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
