/*
 * Copies the generated demo files and videos into the media store under their own keys. Both
 * seeders walk a fixed list, take each file's size on disk and write only where the store's size
 * differs. A failure stops the walk but leaves earlier copies, which the next run then skips.
 */
#include "media_seed.hpp"

#include <filesystem>
#include <fstream>

#include "demo_media_files.hpp"
#include "demo_videos.hpp"
#include "media/blob_store.hpp"

namespace velko {

namespace {
// Expects the size measured beforehand: a file that has since become shorter fails the read and
// throws, instead of returning bytes padded with zeros.
std::string readWhole(const std::string& path, std::uintmax_t size) {
  std::string bytes(size, '\0');
  std::ifstream in(path, std::ios::binary);
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size)))
    throw DemoMediaMissing("demo media file unreadable: " + path);
  return bytes;
}
}  // namespace

// The folder is fixed when the service is compiled, not read from its settings.
std::string builtDemoMediaFolder() { return VELKO_DEMO_MEDIA_DIR; }

int seedMedia(BlobStore& blobs, const std::string& folder) {
  int present = 0;
  for (const auto& file : demoMediaFiles()) {
    const auto path = folder + "/" + file.key;
    std::error_code error;
    // With an error_code a missing file does not raise a filesystem_error, so the exception can
    // name the path and the tool that makes it.
    const auto size = std::filesystem::file_size(path, error);
    if (error)
      throw DemoMediaMissing("demo media file missing: " + path +
                             " (building the service generates it with make_demo_media)");
    // A file of another size is an older rendering: the fresh one replaces it.
    if (blobs.size(file.key) != size && !blobs.write(file.key, readWhole(path, size)))
      throw std::runtime_error("the media store refused " + file.key);
    ++present;
  }
  return present;
}

// Follows the same steps as seedMedia() over demoVideos(), whose list includes the second clip of
// the first track.
int seedDemoVideos(BlobStore& blobs, const std::string& folder) {
  int present = 0;
  for (const auto& video : demoVideos()) {
    const auto path = folder + "/" + video.key;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error)
      throw DemoMediaMissing("demo video missing: " + path +
                             " (building the service generates it with make_demo_videos)");
    if (blobs.size(video.key) != size && !blobs.write(video.key, readWhole(path, size)))
      throw std::runtime_error("the media store refused " + video.key);
    ++present;
  }
  return present;
}

}  // namespace velko
