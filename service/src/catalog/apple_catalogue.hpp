#pragma once
// The Apple Music catalogue as the stand-in knows it: every artist, album and song it can
// answer for. The service holds a part of it from the start; the rest of an artist's albums
// arrive when a listener asks for the full discography.
#include <cstdint>
#include <string>
#include <vector>

#include "db/sqlite.hpp"
#include "media/blob_store.hpp"
#include "repo/external_catalog_repo.hpp"

namespace velko::apple {

// Where imported records, artwork and preview clips go.
struct Store {
  db::Database& db;
  ExternalCatalogRepo& catalog;
  BlobStore& blobs;
};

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
  double baseHz = 220.0;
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

// Ids the service gives the catalogue's records.
std::string artistId(const std::string& sourceId);
std::string albumId(const std::string& sourceId);
std::string songId(const std::string& sourceId);

// Adds the artist when the service does not hold it yet (an existing record keeps its state).
void importArtist(const Store& store, const ArtistEntry& artist);
// Adds or refreshes an album with its songs, artwork and preview clips; returns the song count.
int importAlbum(const Store& store, const AlbumEntry& album);
// Fetches every album of the artist that the service lacks and marks the discography complete.
// Returns the number of albums added (0 when all were held already). Runs in one transaction.
int loadDiscography(const Store& store, const std::string& artistSourceId);

}  // namespace velko::apple
