/*
 * Turns records of the external catalogue into the JSON objects that replies carry. The song and
 * album forms read the catalogue again on each call, for the artist's name and the album's track
 * count, while the artist forms are static and use just the record they are given. Optional values
 * that are missing become null, so an object's set of fields stays the same. Image and preview
 * addresses are built from the caller's origin and a stored key.
 */
#include "api/apple_records.hpp"

#include "api/catalog_records.hpp"
#include "core/time_format.hpp"

namespace velko::records {

namespace {
Json optionalText(const std::optional<std::string>& value) { return value ? Json(*value) : Json(nullptr); }
}  // namespace

// An absent id skips the lookup. Callers can't tell it from an id that finds no artist, and both
// end as a null artist_name.
std::optional<ExternalArtist> AppleViews::artistOf(const std::optional<std::string>& artistId) const {
  return artistId ? catalog_.artistById(*artistId) : std::nullopt;
}

Json AppleViews::artwork(const std::string& origin, const std::optional<std::string>& key) {
  if (!key) return nullptr;
  // The braces are sent as they stand for the client to fill: with 300 for both, the address ends
  // in ?size=300x300.
  return mediaUrl(origin, *key) + "?size={w}x{h}";
}

Json AppleViews::song(const ExternalSong& song, const std::string& origin) const {
  const auto artist = artistOf(song.artistId);
  return Json{{"id", song.id},
              {"name", song.name},
              {"source", song.source},
              {"source_id", song.sourceId},
              {"artwork_url", artwork(origin, song.artworkKey)},
              {"preview_url", song.previewKey ? Json(mediaUrl(origin, *song.previewKey)) : Json(nullptr)},
              {"artist_name", artist ? Json(artist->name) : Json(nullptr)},
              {"release_date", optionalText(song.releaseDate)},
              {"track_number", song.trackNumber},
              {"created_at", isoUtc(song.createdAt)},
              {"updated_at", isoUtc(song.createdAt)}};
}

// The track count isn't taken from the album record: the album's songs are fetched and counted, so
// a list of 20 albums fetches songs 20 times.
Json AppleViews::album(const ExternalAlbum& album, const std::string& origin) const {
  const auto artist = artistOf(album.artistId);
  return Json{{"id", album.id},
              {"name", album.name},
              {"source", album.source},
              {"source_id", album.sourceId},
              {"artwork_url", artwork(origin, album.artworkKey)},
              {"release_date", optionalText(album.releaseDate)},
              {"track_count", catalog_.albumSongs(album.id).size()},
              {"artist_name", artist ? Json(artist->name) : Json(nullptr)}};
}

Json AppleViews::artist(const ExternalArtist& artist, const std::string& origin) {
  return Json{{"id", artist.id},
              {"name", artist.name},
              {"source", artist.source},
              {"source_id", artist.sourceId},
              {"image_url", artwork(origin, artist.imageKey)},
              {"has_full_discography", artist.hasFullDiscography}};
}

Json AppleViews::artistRef(const std::optional<ExternalArtist>& artist) {
  if (!artist) return nullptr;
  return Json{{"id", artist->id}, {"name", artist->name}, {"source_id", artist->sourceId}};
}

}  // namespace velko::records
