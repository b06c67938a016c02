// The stand-in Apple Music catalogue: one song, one album, one artist, addressed by the
// catalogue's own ids.
#include "api/app.hpp"
#include "api/catalog_records.hpp"

namespace velko {

namespace {
constexpr std::size_t kTopSongs = 30;

Json optionalText(const std::optional<std::string>& value) { return value ? Json(*value) : Json(nullptr); }

// Apple Music artwork is a template of the form {w}x{h}.
Json artwork(Call& call, const std::optional<std::string>& key) {
  if (!key) return nullptr;
  return records::mediaUrl(call.publicOrigin(), *key) + "?size={w}x{h}";
}

Json songJson(Call& call, const ExternalSong& song, const std::optional<ExternalArtist>& artist) {
  return Json{{"id", song.id},
              {"name", song.name},
              {"source", song.source},
              {"source_id", song.sourceId},
              {"artwork_url", artwork(call, song.artworkKey)},
              {"preview_url", song.previewKey ? Json(records::mediaUrl(call.publicOrigin(), *song.previewKey))
                                              : Json(nullptr)},
              {"artist_name", artist ? Json(artist->name) : Json(nullptr)},
              {"release_date", optionalText(song.releaseDate)},
              {"track_number", song.trackNumber},
              {"created_at", isoUtc(song.createdAt)},
              {"updated_at", isoUtc(song.createdAt)}};
}

Json artistRef(const std::optional<ExternalArtist>& artist) {
  if (!artist) return nullptr;
  return Json{{"id", artist->id}, {"name", artist->name}, {"source_id", artist->sourceId}};
}

Json albumJson(Call& call, const ExternalAlbum& album, std::size_t trackCount) {
  return Json{{"id", album.id},
              {"name", album.name},
              {"source", album.source},
              {"source_id", album.sourceId},
              {"artwork_url", artwork(call, album.artworkKey)},
              {"release_date", optionalText(album.releaseDate)},
              {"track_count", trackCount}};
}

std::optional<ExternalArtist> artistOf(Call& call, const std::optional<std::string>& artistId) {
  return artistId ? call.app.externalCatalog.artistById(*artistId) : std::nullopt;
}

// Likes and saves of this catalogue are not kept by the stand-in yet: the viewer has none.
Json noMarks() { return Json{{"isLiked", false}, {"isSaved", false}}; }

Response appleSong(Call& call) {
  auto& catalog = call.app.externalCatalog;
  auto song = catalog.songBySource(kAppleMusic, call.params.at("sourceId"));
  if (!song) throw ApiFailure(404, codes::notFound, messages::trackNotFound);
  const auto artist = artistOf(call, song->artistId);
  const auto album = song->albumId ? catalog.albumById(*song->albumId) : std::nullopt;
  auto track = songJson(call, *song, artist);
  track["like_count"] = 0;
  track["save_count"] = 0;
  return okReply(
      Json{{"track", track},
           {"artist", artistRef(artist)},
           {"album", album ? albumJson(call, *album, catalog.albumSongs(album->id).size()) : Json(nullptr)},
           {"viewer", noMarks()}});
}

Response appleAlbum(Call& call) {
  auto& catalog = call.app.externalCatalog;
  auto album = catalog.albumBySource(kAppleMusic, call.params.at("sourceId"));
  if (!album) throw ApiFailure(404, codes::notFound, "Album not found.");
  const auto artist = artistOf(call, album->artistId);
  Json songs = Json::array();
  const auto rows = catalog.albumSongs(album->id);
  for (const auto& song : rows) songs.push_back(songJson(call, song, artistOf(call, song.artistId)));
  return okReply(Json{{"album", albumJson(call, *album, rows.size())},
                      {"artist", artistRef(artist)},
                      {"songs", songs},
                      {"viewer", noMarks()}});
}

Response appleArtist(Call& call) {
  auto& catalog = call.app.externalCatalog;
  auto artist = catalog.artistBySource(kAppleMusic, call.params.at("sourceId"));
  if (!artist) throw ApiFailure(404, codes::notFound, "Artist not found.");
  Json songs = Json::array();
  for (const auto& song : catalog.artistSongs(artist->id)) {
    if (songs.size() >= kTopSongs) break;
    songs.push_back(songJson(call, song, artist));
  }
  Json albums = Json::array();
  for (const auto& album : catalog.artistAlbums(artist->id))
    albums.push_back(albumJson(call, album, catalog.albumSongs(album.id).size()));
  return okReply(Json{{"artist",
                       {{"id", artist->id},
                        {"name", artist->name},
                        {"source", artist->source},
                        {"source_id", artist->sourceId},
                        {"image_url", artwork(call, artist->imageKey)},
                        {"has_full_discography", artist->hasFullDiscography}}},
                      {"songs", songs},
                      {"albums", albums},
                      {"viewer", {{"isFan", false}, {"isOwner", false}}}});
}
}  // namespace

void addAppleRoutes(Routes& routes) {
  routes.add("GET", "/api/music/apple/songs/{sourceId}", {Access::Public, true, appleSong});
  routes.add("GET", "/api/music/apple/albums/{sourceId}", {Access::Public, true, appleAlbum});
  routes.add("GET", "/api/music/apple/artists/{sourceId}", {Access::Public, true, appleArtist});
}

}  // namespace velko
