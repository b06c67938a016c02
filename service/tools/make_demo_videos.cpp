// make_demo_videos: renders the demo's short videos with gst-launch-1.0 at build time.
//
//   make_demo_videos OUT_DIR GST_LAUNCH
//
// Each clip is rendered beside its final name and renamed into place once gst-launch succeeded; the
// list of keys with their sizes goes to OUT_DIR/videos.txt last, so a present list means all clips.
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "demo_videos.hpp"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Runs the program with the arguments and waits; throws unless it exits with 0.
void run(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (const int error = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
      error != 0)
    throw std::runtime_error("could not start " + program + ": " + std::strerror(error));
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) throw std::runtime_error("lost " + program);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(program + " failed (status " + std::to_string(status) + ")");
}

std::uintmax_t render(const fs::path& outDir, const velko::DemoVideo& video, const std::string& gstLaunch) {
  const fs::path path = outDir / video.key;
  const fs::path partial = path.string() + ".part";
  fs::create_directories(path.parent_path());
  fs::remove(partial);
  run(gstLaunch, velko::demoVideoPipeline(video, partial.string()));
  const auto size = fs::file_size(partial);
  if (size == 0) throw std::runtime_error(video.key + ": gst-launch wrote nothing");
  fs::rename(partial, path);
  return size;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_demo_videos OUT_DIR GST_LAUNCH\n";
    return 2;
  }
  const fs::path outDir = argv[1];
  const std::string gstLaunch = argv[2];
  try {
    fs::remove(outDir / "videos.txt");
    std::string list;
    std::uintmax_t total = 0;
    for (const auto& video : velko::demoVideos()) {
      const auto size = render(outDir, video, gstLaunch);
      list += video.key + " " + std::to_string(size) + "\n";
      total += size;
    }
    std::ofstream(outDir / "videos.txt", std::ios::trunc) << list;
    std::printf("make_demo_videos: %zu clips, %.0f kB\n", velko::demoVideos().size(), total / 1e3);
  } catch (const std::exception& error) {
    std::cerr << "make_demo_videos: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
