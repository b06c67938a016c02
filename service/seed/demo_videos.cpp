/*
 * Builds the fixed list of demo clips from the roster's tracks and derives from each one what
 * rendering needs: start time, hue, seed and encoder arguments. The order of the list carries
 * meaning: clip i belongs to track i and one extra clip closes the list, so lookups go by
 * position. Nothing here draws or encodes.
 */
#include "demo_videos.hpp"

#include <stdexcept>

#include "artwork.hpp"

namespace velko {

namespace {
// Dealt out by track index modulo three: tracks 0, 1 and 2 get Sun, Skyline and Tunnel, and track
// 3 starts again with Sun.
constexpr synth::VideoLook kLooks[] = {synth::VideoLook::Sun, synth::VideoLook::Skyline,
                                       synth::VideoLook::Tunnel};
}

const std::vector<DemoVideo>& demoVideos() {
  // The tracks' clips in the order of demoTracks(), then the second clip.
  static const std::vector<DemoVideo> videos = [] {
    std::vector<DemoVideo> list;
    const auto& tracks = demoTracks();
    for (std::size_t i = 0; i < tracks.size(); ++i)
      list.push_back({std::string("demo/videos/") + tracks[i].slug + ".webm", i, synth::SectionKind::Chorus,
                      kLooks[i % std::size(kLooks)]});
    // Added after the loop so that it is the last entry, where demoSecondVideo() looks, and the
    // clips before it keep their tracks' indices. The "-bridge" suffix keeps its key apart from
    // the first track's own clip.
    list.push_back({std::string("demo/videos/") + tracks[0].slug + "-bridge.webm", 0,
                    synth::SectionKind::Bridge, synth::VideoLook::Tunnel});
    return list;
  }();
  return videos;
}

// Finds the track by address, not by id, so the argument must be a reference into demoTracks(); a
// copy of a record throws out_of_range.
const DemoVideo& demoVideoOf(const DemoTrack& track) {
  const auto& tracks = demoTracks();
  for (std::size_t i = 0; i < tracks.size(); ++i)
    if (&tracks[i] == &track) return demoVideos().at(i);
  throw std::out_of_range(std::string("no demo video for ") + track.id);
}

const DemoVideo& demoSecondVideo() { return demoVideos().back(); }

double videoStartSeconds(const DemoVideo& video) {
  const auto& plan = demoTracks().at(video.track).plan;
  const int bar = synth::firstBarOf(plan, video.section);
  // A negative bar means there is no such section to start from, and the clip then begins with the
  // song.
  return synth::secondsAtBar(plan, bar < 0 ? 0 : bar);
}

// 8 seconds at 24 frames a second make 192 frames.
int videoFrameCount() { return kDemoVideoSeconds * kDemoVideoFormat.fps; }

int videoHue(const DemoVideo& video) {
  const auto& track = demoTracks().at(video.track);
  const auto* artist = findDemoArtist(track.primaryArtist);
  return synth::coverHue(track.title, artist ? artist->displayName : "");
}

// Mixes the key's bytes in by xor and multiplication, wrapping at 64 bits, so the seed depends on
// the key alone and renaming a clip moves its specks.
std::uint64_t videoSeed(const DemoVideo& video) {
  std::uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : video.key) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// Raw frames carry no header, so the writer must send exactly this size and format: 360 x 640 in
// I420 is 345,600 bytes a frame. Pictures and sound are two branches that meet in the element
// named mux, each behind its own queue. A key frame comes at least every 48 frames, or two
// seconds. Each list entry is one argument, so paths get no shell quoting.
std::vector<std::string> demoVideoPipeline(const std::string& soundPath, const std::string& outPath) {
  const auto& f = kDemoVideoFormat;
  return {"-q",
          "fdsrc",
          "fd=0",
          "!",
          "rawvideoparse",
          "format=i420",
          "width=" + std::to_string(f.width),
          "height=" + std::to_string(f.height),
          "framerate=" + std::to_string(f.fps) + "/1",
          "!",
          "vp8enc",
          "deadline=1",
          "target-bitrate=" + std::to_string(kDemoVideoBitrate),
          "keyframe-max-dist=" + std::to_string(f.fps * 2),
          "!",
          "queue",
          "!",
          "mux.",
          "filesrc",
          "location=" + soundPath,
          "!",
          "wavparse",
          "!",
          "audioconvert",
          "!",
          "vorbisenc",
          "quality=0.3",
          "!",
          "queue",
          "!",
          "mux.",
          "webmmux",
          "name=mux",
          "!",
          "filesink",
          "location=" + outPath};
}

}  // namespace velko
