#include "api/apple_records.hpp"

#include "api/app.hpp"
#include "api/catalog_records.hpp"

namespace velko::records {

namespace {
Json optionalText(const std::optional<std::string>& value) { return value ? Json(*value) : Json(nullptr); }

std::optional<ExternalArtist> artistOf(Call& call, const std::optional<std::string>& artistId) {
  return artistId ? call.app.externalCatalog.artistById(*artistId) : std::nullopt;
}
}  // namespace

Json appleArtwork(Call& call, const std::optional<std::string>& key) {
  if (!key) return nullptr;
  return mediaUrl(call.publicOrigin(), *key) + "?size={w}x{h}";
}

Json appleSong(Call& call, const ExternalSong& song) {
  const auto artist = artistOf(call, song.artistId);
  return Json{{"id", song.id},
              {"name", song.name},
              {"source", song.source},
              {"source_id", song.sourceId},
              {"artwork_url", appleArtwork(call, song.artworkKey)},
              {"preview_url",
               song.previewKey ? Json(mediaUrl(call.publicOrigin(), *song.previewKey)) : Json(nullptr)},
              {"artist_name", artist ? Json(artist->name) : Json(nullptr)},
              {"release_date", optionalText(song.releaseDate)},
              {"track_number", song.trackNumber},
              {"created_at", isoUtc(song.createdAt)},
              {"updated_at", isoUtc(song.createdAt)}};
}

Json appleAlbum(Call& call, const ExternalAlbum& album) {
  const auto artist = artistOf(call, album.artistId);
  return Json{{"id", album.id},
              {"name", album.name},
              {"source", album.source},
              {"source_id", album.sourceId},
              {"artwork_url", appleArtwork(call, album.artworkKey)},
              {"release_date", optionalText(album.releaseDate)},
              {"track_count", call.app.externalCatalog.albumSongs(album.id).size()},
              {"artist_name", artist ? Json(artist->name) : Json(nullptr)}};
}

Json appleArtist(Call& call, const ExternalArtist& artist) {
  return Json{{"id", artist.id},
              {"name", artist.name},
              {"source", artist.source},
              {"source_id", artist.sourceId},
              {"image_url", appleArtwork(call, artist.imageKey)},
              {"has_full_discography", artist.hasFullDiscography}};
}

Json appleArtistRef(const std::optional<ExternalArtist>& artist) {
  if (!artist) return nullptr;
  return Json{{"id", artist->id}, {"name", artist->name}, {"source_id", artist->sourceId}};
}

}  // namespace velko::records
