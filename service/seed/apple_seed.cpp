// The stand-in Apple Music catalogue: two artists, three albums and their songs, each song
// with a short synthesised preview clip and artwork.
#include "api/app.hpp"
#include "media/blob_store.hpp"
#include "media_seed.hpp"
#include "seed.hpp"

namespace velko {

namespace {
constexpr int kPreviewSeconds = 4;
constexpr std::int64_t kAppleCreatedAt = 1767225600000;  // 2026-01-01T00:00:00Z

struct SeedAlbum {
  const char* sourceId;
  const char* artistSourceId;
  const char* name;
  const char* releaseDate;
  const char* hue;
};

const SeedAlbum kAlbums[] = {
    {"1440000001", "900001", "Harbour Lights", "2023-04-21", "#1f6f8b"},
    {"1440000002", "900001", "Small Hours", "2025-09-05", "#8b1f5c"},
    {"1440000003", "900002", "Copper Field", "2024-02-16", "#8b6a1f"},
};

struct SeedSong {
  const char* sourceId;
  const char* albumSourceId;
  int trackNumber;
  const char* name;
  double baseHz;
  bool hasPreview;
};

const SeedSong kSongs[] = {
    {"1440000101", "1440000001", 1, "Harbour Lights", 233.08, true},
    {"1440000102", "1440000001", 2, "Lantern Song", 277.18, true},
    {"1440000103", "1440000001", 3, "Tidewater", 311.13, false},  // no preview in the catalogue
    {"1440000201", "1440000002", 1, "Small Hours", 207.65, true},
    {"1440000202", "1440000002", 2, "Four in the Morning", 369.99, true},
    {"1440000301", "1440000003", 1, "Copper Field", 185.0, true},
    {"1440000302", "1440000003", 2, "Wheat and Wire", 415.3, true},
};

std::string slug(const std::string& sourceId) { return "demo/apple/" + sourceId; }

void put(BlobStore& blobs, const std::string& key, const std::string& bytes) {
  if (!blobs.size(key)) blobs.write(key, bytes);
}
}  // namespace

int seedAppleCatalog(App& app) {
  auto& catalog = app.externalCatalog;
  auto& blobs = app.blobs();
  struct SeedArtist {
    const char* sourceId;
    const char* name;
    bool full;
  };
  // The second artist's discography is loaded only on request.
  const SeedArtist artists[] = {{"900001", "The Harbour Choir", true}, {"900002", "Copperline", false}};

  db::Transaction transaction(app.db());
  for (const auto& a : artists) {
    const auto imageKey = slug(a.sourceId) + "-artist.svg";
    put(blobs, imageKey, artworkSvg(a.name, "#444444"));
    catalog.upsertArtist(ExternalArtist{std::string("cat_artist_") + a.sourceId, kAppleMusic, a.sourceId,
                                        a.name, imageKey, a.full});
  }
  for (const auto& a : kAlbums) {
    const auto artworkKey = slug(a.sourceId) + "-album.svg";
    put(blobs, artworkKey, artworkSvg(a.name, a.hue));
    catalog.upsertAlbum(ExternalAlbum{std::string("cat_album_") + a.sourceId, kAppleMusic, a.sourceId,
                                      std::string("cat_artist_") + a.artistSourceId, a.name, artworkKey,
                                      std::string(a.releaseDate)});
  }
  int seeded = 0;
  for (const auto& s : kSongs) {
    const auto album = catalog.albumBySource(kAppleMusic, s.albumSourceId);
    if (!album) continue;
    ExternalSong song;
    song.id = std::string("cat_song_") + s.sourceId;
    song.sourceId = s.sourceId;
    song.artistId = album->artistId;
    song.albumId = album->id;
    song.trackNumber = s.trackNumber;
    song.name = s.name;
    song.artworkKey = album->artworkKey;
    if (s.hasPreview) {
      song.previewKey = slug(s.sourceId) + "-preview.wav";
      put(blobs, *song.previewKey, synthesiseWav(s.baseHz, kPreviewSeconds));
    }
    song.releaseDate = album->releaseDate;
    song.createdAt = kAppleCreatedAt;
    catalog.upsertSong(song);
    ++seeded;
  }
  transaction.commit();
  return seeded;
}

}  // namespace velko
