// The stand-in Apple Music catalogue: one song, one album, one artist, addressed by the
// catalogue's own ids, with the caller's likes, saves and follows; and fetching an artist's full
// discography on request.
#include "api/app.hpp"
#include "api/apple_records.hpp"
#include "catalog/apple_catalogue.hpp"

namespace velko {

namespace {
constexpr std::size_t kTopSongs = 30;

bool marked(Call& call, CatalogMark kind, CatalogTarget target, const std::string& id) {
  return call.user && call.app.catalogMarks.isMarked(kind, target, call.user->id, id);
}

Json likedAndSaved(Call& call, CatalogTarget target, const std::string& id) {
  return Json{{"isLiked", marked(call, CatalogMark::Like, target, id)},
              {"isSaved", marked(call, CatalogMark::Save, target, id)}};
}

ExternalArtist requireArtist(Call& call) {
  auto artist = call.app.externalCatalog.artistBySource(kAppleMusic, call.params.at("sourceId"));
  if (!artist) throw ApiFailure(404, codes::notFound, messages::artistNotFound);
  return *artist;
}

Response songDetail(Call& call) {
  auto& app = call.app;
  auto song = app.externalCatalog.songBySource(kAppleMusic, call.params.at("sourceId"));
  if (!song) throw ApiFailure(404, codes::notFound, messages::trackNotFound);
  const auto artist = song->artistId ? app.externalCatalog.artistById(*song->artistId) : std::nullopt;
  const auto album = song->albumId ? app.externalCatalog.albumById(*song->albumId) : std::nullopt;
  auto track = records::appleSong(call, *song);
  track["like_count"] = app.catalogMarks.count(CatalogMark::Like, CatalogTarget::Song, song->id);
  track["save_count"] = app.catalogMarks.count(CatalogMark::Save, CatalogTarget::Song, song->id);
  return okReply(Json{{"track", track},
                      {"artist", records::appleArtistRef(artist)},
                      {"album", album ? records::appleAlbum(call, *album) : Json(nullptr)},
                      {"viewer", likedAndSaved(call, CatalogTarget::Song, song->id)}});
}

Response albumDetail(Call& call) {
  auto& app = call.app;
  auto album = app.externalCatalog.albumBySource(kAppleMusic, call.params.at("sourceId"));
  if (!album) throw ApiFailure(404, codes::notFound, messages::albumNotFound);
  const auto artist = album->artistId ? app.externalCatalog.artistById(*album->artistId) : std::nullopt;
  Json songs = Json::array();
  for (const auto& song : app.externalCatalog.albumSongs(album->id))
    songs.push_back(records::appleSong(call, song));
  auto json = records::appleAlbum(call, *album);
  json["like_count"] = app.catalogMarks.count(CatalogMark::Like, CatalogTarget::Album, album->id);
  json["save_count"] = app.catalogMarks.count(CatalogMark::Save, CatalogTarget::Album, album->id);
  return okReply(Json{{"album", json},
                      {"artist", records::appleArtistRef(artist)},
                      {"songs", songs},
                      {"viewer", likedAndSaved(call, CatalogTarget::Album, album->id)}});
}

Json artistResult(Call& call, const ExternalArtist& artist) {
  auto& catalog = call.app.externalCatalog;
  Json songs = Json::array();
  for (const auto& song : catalog.artistSongs(artist.id)) {
    if (songs.size() >= kTopSongs) break;
    songs.push_back(records::appleSong(call, song));
  }
  Json albums = Json::array();
  for (const auto& album : catalog.artistAlbums(artist.id))
    albums.push_back(records::appleAlbum(call, album));
  auto json = records::appleArtist(call, artist);
  json["follower_count"] = call.app.catalogMarks.count(CatalogMark::Follow, CatalogTarget::Artist, artist.id);
  return Json{
      {"artist", json},
      {"songs", songs},
      {"albums", albums},
      {"viewer",
       {{"isFan", marked(call, CatalogMark::Follow, CatalogTarget::Artist, artist.id)}, {"isOwner", false}}}};
}

Response artistDetail(Call& call) { return okReply(artistResult(call, requireArtist(call))); }

// Idempotent: a second request finds every album held and adds none.
Response loadDiscography(Call& call) {
  const auto artist = requireArtist(call);
  const int added = apple::loadDiscography(call.app, artist.sourceId);
  auto result = artistResult(call, *call.app.externalCatalog.artistById(artist.id));
  result["added_albums"] = added;
  return okReply(result);
}
}  // namespace

void addAppleRoutes(Routes& routes) {
  const std::string artist = "/api/music/apple/artists/{sourceId}";
  routes.add("GET", "/api/music/apple/songs/{sourceId}", {Access::Public, true, songDetail});
  routes.add("GET", "/api/music/apple/albums/{sourceId}", {Access::Public, true, albumDetail});
  routes.add("GET", artist, {Access::Public, true, artistDetail});
  routes.add("POST", artist + "/load-discography", {Access::Verified, true, loadDiscography});
}

}  // namespace velko
