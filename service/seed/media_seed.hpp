#pragma once
// Puts the demo's media into the media store: the files make_demo_media and make_demo_videos wrote
// at build time (track audio, covers, portraits, preview clips, videos), copied under their keys.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace velko {

class BlobStore;

// The folder the build generated the demo media into.
std::string builtDemoMediaFolder();

class DemoMediaMissing : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Copies every demo media file that the store lacks (or holds at another size) from the folder;
// returns the number of objects in place. Throws DemoMediaMissing, naming the file, when the
// folder lacks one, and std::runtime_error when the store refuses a write.
int seedMedia(BlobStore& blobs, const std::string& folder = builtDemoMediaFolder());

// The same for the demo videos that make_demo_videos rendered into the folder.
int seedDemoVideos(BlobStore& blobs, const std::string& folder = builtDemoMediaFolder());

}  // namespace velko
