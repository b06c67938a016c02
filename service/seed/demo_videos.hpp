#pragma once
// The demo's short videos: portrait VP8 clips in WebM, which play both in Chromium and in the desktop
// window's GStreamer. make_demo_videos renders them with gst-launch-1.0 at build time into the demo
// media folder; the seed copies them into the media store under the same keys.
#include <string>
#include <vector>

namespace velko {

struct DemoVideo {
  std::string key;      // object key, also the path below the generated folder
  std::string pattern;  // a moving videotestsrc pattern
  int seconds;
};

inline constexpr int kDemoVideoWidth = 360;
inline constexpr int kDemoVideoHeight = 640;
inline constexpr int kDemoVideoFps = 24;
inline constexpr int kDemoVideoBitrate = 300000;  // bits per second

enum class DemoClip { BouncingLight, Pinwheel, Snowfall };

const std::vector<DemoVideo>& demoVideos();
const DemoVideo& demoVideo(DemoClip clip);

// The gst-launch-1.0 arguments (after the program name) that render the clip into `outPath`.
std::vector<std::string> demoVideoPipeline(const DemoVideo& video, const std::string& outPath);

}  // namespace velko
