// make_demo_videos: renders the demo's short videos at build time. Each clip's pictures are drawn
// from its track's finished audio (which make_demo_media wrote into the same folder) and encoded,
// with that stretch of the audio as its sound, by gst-launch-1.0.
//
//   make_demo_videos OUT_DIR GST_LAUNCH [--jobs N]
//
// Each clip is rendered beside its final name and renamed into place once gst-launch succeeded; the
// list of keys with their sizes goes to OUT_DIR/videos.txt last, so a present list means all clips.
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
#include "demo_videos.hpp"
#include "excerpt.hpp"
#include "run_program.hpp"
#include "vorbis_decoder.hpp"
#include "wav.hpp"

namespace fs = std::filesystem;

namespace {

// Throws on a file that cannot be opened, so that a missing track is reported by name instead of
// reaching the decoder as empty data.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("missing " + path.string() + " (make_demo_media writes it)");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Renders one clip and returns its size in bytes. Several threads run this at once, so each clip's
// working files are named after its own key.
std::uintmax_t render(const fs::path& outDir, const velko::DemoVideo& video, const std::string& gstLaunch) {
  // at() throws on a track number outside the list, and the worker reports that as this clip's
  // failure.
  const auto& track = velko::demoTracks().at(video.track);
  const auto sound = velko::synth::decodeOggVorbis(readFile(outDir / velko::trackAudioKey(track)));
  const double start = velko::videoStartSeconds(video);
  const int frames = velko::videoFrameCount();
  // The pictures and the excerpt below both begin at `start`, which keeps what is seen in step
  // with what is heard.
  const velko::synth::Visualiser pictures(sound.audio, sound.sampleRate, start, frames,
                                          velko::kDemoVideoFormat, velko::videoHue(video), video.look,
                                          velko::videoSeed(video));

  const fs::path path = outDir / video.key;
  const fs::path partial = path.string() + ".part";
  const fs::path soundPath = path.string() + ".wav.part";
  fs::create_directories(path.parent_path());
  // Removes what an interrupted run may have left, so the size check below can't mistake old
  // output for new.
  fs::remove(partial);
  {
    // excerpt is given its times as sample counts, so seconds are multiplied by the track's own
    // rate: at 44100, 0.02 s is 882 samples.
    const auto rate = static_cast<double>(sound.sampleRate);
    const auto clip =
        velko::synth::excerpt(sound.audio, static_cast<std::size_t>(start * rate),
                              static_cast<std::size_t>(velko::kDemoVideoSeconds * rate),
                              static_cast<std::size_t>(0.02 * rate), static_cast<std::size_t>(0.3 * rate));
    // The unnamed stream closes at the end of this statement, so the sound is on disk before
    // gst-launch opens it.
    std::ofstream(soundPath, std::ios::binary | std::ios::trunc)
        << velko::synth::encodeWav16(clip, sound.sampleRate);
  }
  // The sound reaches the pipeline by file name, the pictures as raw frames on its standard input.
  velko::tools::runProgramFeeding(gstLaunch, velko::demoVideoPipeline(soundPath.string(), partial.string()),
                                  [&](const auto& write) {
                                    for (int f = 0; f < frames; ++f) {
                                      // Frames are drawn one by one as the program takes them, so
                                      // a clip's pictures are never all in memory.
                                      const auto bytes = pictures.frame(f);
                                      // A false result means that the program has stopped reading,
                                      // so drawing further frames would be wasted; its exit status
                                      // then decides whether the clip failed.
                                      if (!write(bytes.data(), bytes.size())) return;
                                    }
                                  });
  fs::remove(soundPath);
  const auto size = fs::file_size(partial);
  if (size == 0) throw std::runtime_error(video.key + ": gst-launch wrote nothing");
  fs::rename(partial, path);
  return size;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned jobs = 2;
  // atoi gives 0 for text that isn't a number, so "--jobs x" falls through to the usage message.
  if (argc == 5 && std::string(argv[3]) == "--jobs" && std::atoi(argv[4]) > 0) {
    jobs = static_cast<unsigned>(std::atoi(argv[4]));
  } else if (argc != 3) {
    std::cerr << "usage: make_demo_videos OUT_DIR GST_LAUNCH [--jobs N]\n";
    return 2;
  }
  const fs::path outDir = argv[1];
  const std::string gstLaunch = argv[2];
  const auto started = std::chrono::steady_clock::now();
  const auto& videos = velko::demoVideos();
  std::vector<std::uintmax_t> sizes(videos.size(), 0);
  // Each thread takes the next index from this counter, so a clip is rendered once and each entry
  // of `sizes` has a single writer and needs no lock. A thread that draws an index past the end
  // stops.
  std::atomic<std::size_t> next{0};
  std::mutex failureMutex;
  std::string failure;
  auto work = [&] {
    for (std::size_t i = next++; i < videos.size(); i = next++) {
      try {
        sizes[i] = render(outDir, videos[i], gstLaunch);
      } catch (const std::exception& error) {
        // One failed clip doesn't stop the others; when several fail, the last message recorded is
        // the one shown.
        const std::lock_guard lock(failureMutex);
        failure = videos[i].key + ": " + error.what();
      }
    }
  };
  // The old list goes before any clip is replaced, so it can't vouch for a half-finished run.
  fs::remove(outDir / "videos.txt");
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < jobs; ++t) threads.emplace_back(work);
  for (auto& thread : threads) thread.join();
  // After the joins no worker is left, so `failure` is read without the lock. Returning here
  // leaves no list behind.
  if (!failure.empty()) {
    std::cerr << "make_demo_videos: " << failure << "\n";
    return 1;
  }
  std::string list;
  std::uintmax_t total = 0;
  for (std::size_t i = 0; i < videos.size(); ++i) {
    list += videos[i].key + " " + std::to_string(sizes[i]) + "\n";
    total += sizes[i];
  }
  std::ofstream(outDir / "videos.txt", std::ios::trunc) << list;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("make_demo_videos: %zu clips, %.0f kB in %.1f s on %u threads\n", videos.size(), total / 1e3,
              seconds, jobs);
  return 0;
}
