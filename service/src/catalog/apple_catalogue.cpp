/*
 * Copies entries of the built-in catalogue into the repository and generates their artwork. Ids
 * and blob keys are derived from source ids, so repeated imports address the same records. An
 * artist has to be imported before loadDiscography, which runs importAlbum for each missing album
 * inside its transaction.
 */
#include "catalog/apple_catalogue.hpp"

#include "artwork.hpp"
#include "media/blob_store.hpp"

namespace velko::apple {

namespace {
// Leaves stored artwork untouched, so changed drawing code doesn't replace images already held.
// Callers generate the bytes before this check runs.
void putOnce(BlobStore& blobs, const std::string& key, const std::string& bytes) {
  if (!blobs.size(key)) blobs.write(key, bytes);
}
}  // namespace

// The prefix keeps equal source ids of different kinds apart: "42" becomes cat_artist_42,
// cat_album_42 or cat_song_42.
std::string artistId(const std::string& sourceId) { return "cat_artist_" + sourceId; }
std::string albumId(const std::string& sourceId) { return "cat_album_" + sourceId; }
std::string songId(const std::string& sourceId) { return "cat_song_" + sourceId; }

void importArtist(const Store& store, const ArtistEntry& artist) {
  if (store.catalog.artistBySource(kAppleMusic, artist.sourceId)) return;
  putOnce(store.blobs, artistImageKey(artist.sourceId), synth::portraitSvg(artist.name));
  ExternalArtist record{artistId(artist.sourceId),       kAppleMusic,      artist.sourceId, artist.name,
                        artistImageKey(artist.sourceId), artist.heldInFull};
  record.createdAt = artist.createdAt;
  store.catalog.upsertArtist(record);
}

int importAlbum(const Store& store, const AlbumEntry& album) {
  auto& catalog = store.catalog;
  // May be null; the cover is then drawn with an empty artist name, while the record still gets an
  // id built from the source id.
  const auto* artist = findArtist(album.artistSourceId);
  putOnce(store.blobs, albumArtworkKey(album.sourceId),
          synth::coverArtSvg(album.name, artist ? artist->name : std::string()));
  ExternalAlbum record{albumId(album.sourceId),
                       kAppleMusic,
                       album.sourceId,
                       artistId(album.artistSourceId),
                       album.name,
                       albumArtworkKey(album.sourceId),
                       album.releaseDate};
  record.createdAt = album.createdAt;
  catalog.upsertAlbum(record);
  int songs = 0;
  for (const auto& entry : standInCatalogue().songs) {
    if (entry.albumSourceId != album.sourceId) continue;
    ExternalSong song;
    song.id = songId(entry.sourceId);
    song.sourceId = entry.sourceId;
    song.artistId = record.artistId;
    song.albumId = record.id;
    song.trackNumber = entry.trackNumber;
    song.name = entry.name;
    song.artworkKey = record.artworkKey;
    // The clip itself was made at build time and is in the media store from the seed on.
    if (entry.hasPreview) song.previewKey = previewKey(entry.sourceId);
    song.releaseDate = album.releaseDate;
    // Gives songs of an album increasing times in track order: with an album time of 1000, track 3
    // gets 1003.
    song.createdAt = album.createdAt + entry.trackNumber;
    catalog.upsertSong(song);
    ++songs;
  }
  return songs;
}

int loadDiscography(const Store& store, const std::string& artistSourceId) {
  const auto* artist = findArtist(artistSourceId);
  auto held = store.catalog.artistBySource(kAppleMusic, artistSourceId);
  // An artist unknown to the catalogue or not yet imported also gives 0, so 0 alone doesn't prove
  // the discography is complete.
  if (!artist || !held) return 0;
  db::Transaction transaction(store.db);
  int added = 0;
  for (const auto& album : standInCatalogue().albums) {
    if (album.artistSourceId != artistSourceId) continue;
    // Albums already held are skipped, not refreshed: with three in the catalogue and one held,
    // the result is 2.
    if (store.catalog.albumBySource(kAppleMusic, album.sourceId)) continue;
    importAlbum(store, album);
    ++added;
  }
  // Set even when nothing was added, and before the commit, so the mark and the new albums are
  // committed together.
  store.catalog.setFullDiscography(held->id, true);
  transaction.commit();
  return added;
}

}  // namespace velko::apple
