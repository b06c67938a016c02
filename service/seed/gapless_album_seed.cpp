/*
 * Seeds the album in two independent steps: one writes the release, tracks and credits to the
 * database, the other copies the generated files into the media store. They meet only through the
 * object keys, which both take from the same tables. Either step can be repeated, since records
 * are upserted and files already stored at the right size are left alone.
 */
#include "gapless_album_seed.hpp"

#include <filesystem>
#include <fstream>

#include "api/app.hpp"
#include "gapless_album.hpp"
#include "media/blob_store.hpp"
#include "media_seed.hpp"

namespace velko {

namespace {
// Older than the rest of the demo catalogue, so lists of the newest tracks stay as they were.
constexpr std::int64_t kAlbumCreatedAt = 1764547200000;  // 2025-12-01T00:00:00Z
}  // namespace

int seedGaplessAlbum(App& app) {
  const auto& release = gaplessAlbumRelease();
  // Leaves before the transaction opens, so a missing owner means no release without an account
  // behind it.
  if (!app.users.byId(release.ownerId)) return 0;
  db::Transaction transaction(app.db());
  // The release goes in before the tracks that refer to it by id.
  app.catalog.upsertRelease(ReleaseRecord{release.id, release.ownerId, release.name, release.type,
                                          std::string(release.date), gaplessAlbumCoverKey(),
                                          kAlbumCreatedAt});
  int seeded = 0;
  for (const auto& t : gaplessAlbumTracks()) {
    TrackRecord track;
    track.id = t.id;
    track.ownerId = release.ownerId;
    track.releaseId = release.id;
    track.position = t.position;
    track.name = t.title;
    track.audioKey = gaplessTrackAudioKey(t);
    track.artworkKey = gaplessAlbumCoverKey();
    track.durationMs = gaplessTrackDurationMs(t);
    track.releaseDate = release.date;
    // One minute apart by position: track 1 is a minute after the album's time and track 4 four
    // minutes, so sorting by time keeps the album's order.
    track.createdAt = track.updatedAt = kAlbumCreatedAt + t.position * 60000;
    app.catalog.upsertTrack(track);
    app.catalog.setCredits(t.id, {{release.artistId, true}});
    ++seeded;
  }
  transaction.commit();
  return seeded;
}

int seedGaplessAlbumMedia(BlobStore& blobs, const std::string& folder) {
  // The generator writes this list last, so its presence tells that the files before it were
  // finished.
  const auto manifest = folder + "/" + kGaplessAlbumManifest;
  std::ifstream list(manifest);
  if (!list)
    throw DemoMediaMissing("gapless album missing: " + manifest +
                           " (building the service generates it with make_gapless_album)");
  int present = 0;
  std::string key;
  std::uint64_t size = 0;
  // Each entry is a key and a byte count separated by white space, so keys must not contain
  // spaces. Reading stops at the first pair that does not parse.
  while (list >> key >> size) {
    const auto path = folder + "/" + key;
    std::error_code error;
    // The error_code form does not throw; a missing file ends in the same named exception as one
    // of the wrong length.
    if (std::filesystem::file_size(path, error) != size || error)
      throw DemoMediaMissing("gapless album file missing or cut short: " + path);
    if (blobs.size(key) != size) {
      std::string bytes(size, '\0');
      std::ifstream in(path, std::ios::binary);
      if (!in.read(bytes.data(), static_cast<std::streamsize>(size)) || !blobs.write(key, bytes))
        throw std::runtime_error("the media store refused " + key);
    }
    // Counts files that were already in place too, so a second run returns the same number.
    ++present;
  }
  return present;
}

}  // namespace velko
