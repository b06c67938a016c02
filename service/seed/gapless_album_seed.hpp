#pragma once
// Stores the gapless demo album: its release, tracks and credits, and its media files from the
// folder make_gapless_album wrote at build time.
#include <string>

namespace velko {

class App;
class BlobStore;

// Returns the number of tracks stored (none when the artist's account is missing).
int seedGaplessAlbum(App& app);
// Returns the number of media objects in place; throws DemoMediaMissing naming a missing file.
int seedGaplessAlbumMedia(BlobStore& blobs, const std::string& folder);

}  // namespace velko
