#pragma once
// The stand-in Apple Music catalogue: every artist, album and song the stand-in can answer for,
// and the keys of their pictures and preview clips. The service imports these records; the
// build-time media generator makes the preview clips from the same table.
#include <cstdint>
#include <string>
#include <vector>

namespace velko::apple {

struct ArtistEntry {
  std::string sourceId;
  std::string name;
  bool heldInFull = true;  // false: some albums are fetched only on request
  std::int64_t createdAt = 0;
};

struct AlbumEntry {
  std::string sourceId;
  std::string artistSourceId;
  std::string name;
  std::string releaseDate;
  bool heldAtStart = true;
  std::int64_t createdAt = 0;
};

struct SongEntry {
  std::string sourceId;
  std::string albumSourceId;
  int trackNumber = 0;
  std::string name;
  double baseHz = 220.0;  // the key its preview clip is in
  bool hasPreview = true;
};

struct Catalogue {
  std::vector<ArtistEntry> artists;
  std::vector<AlbumEntry> albums;
  std::vector<SongEntry> songs;
};

const Catalogue& standInCatalogue();

// Media keys of the catalogue's artwork and preview clips.
std::string artistImageKey(const std::string& sourceId);
std::string albumArtworkKey(const std::string& sourceId);
std::string previewKey(const std::string& sourceId);

const ArtistEntry* findArtist(const std::string& sourceId);
const AlbumEntry* findAlbum(const std::string& sourceId);

}  // namespace velko::apple
