#pragma once
// Imports the stand-in Apple Music catalogue into the service. The service holds a part of it from
// the start; the rest of an artist's albums arrive when a listener asks for the full discography.
#include <string>

#include "db/sqlite.hpp"
#include "demo_apple_catalogue.hpp"
#include "media/blob_store.hpp"
#include "repo/external_catalog_repo.hpp"

namespace velko::apple {

// Where imported records, artwork and preview clips go.
struct Store {
  db::Database& db;
  ExternalCatalogRepo& catalog;
  BlobStore& blobs;
};

// Ids the service gives the catalogue's records.
std::string artistId(const std::string& sourceId);
std::string albumId(const std::string& sourceId);
std::string songId(const std::string& sourceId);

// Adds the artist when the service does not hold it yet (an existing record keeps its state).
void importArtist(const Store& store, const ArtistEntry& artist);
// Adds or refreshes an album with its songs and artwork, each song naming its preview clip (made at
// build time, see demo_media_files.hpp); returns the song count.
int importAlbum(const Store& store, const AlbumEntry& album);
// Fetches every album of the artist that the service lacks and marks the discography complete.
// Returns the number of albums added (0 when all were held already). Runs in one transaction.
int loadDiscography(const Store& store, const std::string& artistSourceId);

}  // namespace velko::apple
