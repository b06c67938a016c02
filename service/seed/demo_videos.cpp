/*
 * Describes the demo's video clips and builds the GStreamer command that renders one. The table
 * supplies the key, test pattern and length, while the shared size, frame rate and bitrate come
 * from the header.
 */
#include "demo_videos.hpp"

namespace velko {

const std::vector<DemoVideo>& demoVideos() {
  // In the order of DemoClip.
  static const std::vector<DemoVideo> videos = {
      {"demo/videos/bouncing-light.webm", "ball", 4},
      {"demo/videos/pinwheel.webm", "pinwheel", 3},
      {"demo/videos/snowfall.webm", "snow", 3},
  };
  return videos;
}

// The enumerator's value is the row index, so a clip without a row throws std::out_of_range.
const DemoVideo& demoVideo(DemoClip clip) { return demoVideos().at(static_cast<std::size_t>(clip)); }

// Each element is one program argument, so the "!" separators need no shell quoting. Length is set
// by the frame count: 4 seconds at 24 frames per second is 96 buffers, after which the source ends
// the stream and the muxer can finish the file.
std::vector<std::string> demoVideoPipeline(const DemoVideo& video, const std::string& outPath) {
  const auto caps = "video/x-raw,width=" + std::to_string(kDemoVideoWidth) +
                    ",height=" + std::to_string(kDemoVideoHeight) +
                    ",framerate=" + std::to_string(kDemoVideoFps) + "/1";
  return {"-q",
          "videotestsrc",
          "pattern=" + video.pattern,
          "num-buffers=" + std::to_string(video.seconds * kDemoVideoFps),
          "!",
          caps,
          "!",
          "vp8enc",
          "deadline=1",
          "target-bitrate=" + std::to_string(kDemoVideoBitrate),
          "!",
          "webmmux",
          "!",
          "filesink",
          "location=" + outPath};
}

}  // namespace velko
