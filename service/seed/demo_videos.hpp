#pragma once
// The demo's short videos: portrait VP8 clips with Vorbis sound in WebM, which play both in
// Chromium and in the desktop window's GStreamer. Each is a stretch of a demo track with pictures
// that follow its music (see visualiser.hpp) in the colours of its cover. make_demo_videos renders
// them at build time into the demo media folder from the finished track audio; the seed copies them
// into the media store under the same keys.
#include <cstdint>
#include <string>
#include <vector>

#include "demo_roster.hpp"
#include "visualiser.hpp"

namespace velko {

struct DemoVideo {
  std::string key;             // object key, also the path below the generated folder
  std::size_t track;           // into demoTracks(): the clip's sound, which its pictures follow
  synth::SectionKind section;  // the clip starts where this section of the track does
  synth::VideoLook look;
};

inline constexpr synth::VideoFormat kDemoVideoFormat{360, 640, 24};
inline constexpr int kDemoVideoSeconds = 8;
inline constexpr int kDemoVideoBitrate = 400000;  // bits per second of pictures

const std::vector<DemoVideo>& demoVideos();
// Each track's clip, from its first chorus.
const DemoVideo& demoVideoOf(const DemoTrack& track);
// A second clip of the first track, from its bridge and in another look: for a post over that
// track that brings a clip of its own.
const DemoVideo& demoSecondVideo();

double videoStartSeconds(const DemoVideo& video);
int videoFrameCount();
// The colour the clip is built around: the hue of its track's cover.
int videoHue(const DemoVideo& video);
// Where the clip's drifting specks start, the same on every build.
std::uint64_t videoSeed(const DemoVideo& video);

// The gst-launch-1.0 arguments (after the program name) that encode the clip's frames, read from
// standard input as raw I420, with its sound from a WAV file, into `outPath`.
std::vector<std::string> demoVideoPipeline(const std::string& soundPath, const std::string& outPath);

}  // namespace velko
