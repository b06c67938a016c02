// The stand-in Apple Music catalogue: one song, one album, one artist, addressed by the
// catalogue's own ids, with the caller's likes, saves and follows; and fetching an artist's full
// discography on request.
#include "api/apple_handlers.hpp"

namespace velko {

namespace {
constexpr std::size_t kTopSongs = 30;

// The && stops at an empty call.user, so a caller without a user gets false, nothing is
// dereferenced and no lookup is made.
bool marked(const AppleArea& area, const Call& call, CatalogMark kind, CatalogTarget target,
            const std::string& id) {
  return call.user && area.marks.isMarked(kind, target, call.user->id, id);
}

// Builds the viewer object of the song and album replies. Both flags go through marked, so without
// a user both are false.
Json likedAndSaved(const AppleArea& area, const Call& call, CatalogTarget target, const std::string& id) {
  return Json{{"isLiked", marked(area, call, CatalogMark::Like, target, id)},
              {"isSaved", marked(area, call, CatalogMark::Save, target, id)}};
}

// Looks the path's sourceId up under kAppleMusic and turns a miss into a 404. Callers get a copy
// of the record that needs no further check.
ExternalArtist requireArtist(const AppleArea& area, const Call& call) {
  auto artist = area.catalog.artistBySource(kAppleMusic, call.params.at("sourceId"));
  if (!artist) throw ApiFailure(404, codes::notFound, messages::artistNotFound);
  return *artist;
}

Response songDetail(const AppleArea& area, Call& call) {
  auto song = area.catalog.songBySource(kAppleMusic, call.params.at("sourceId"));
  if (!song) throw ApiFailure(404, codes::notFound, messages::trackNotFound);
  // The artist and the album are both optional: a song without the id, or an id that finds no
  // record, leaves the value empty. The reply then carries null for it and the request still
  // succeeds.
  const auto artist = song->artistId ? area.catalog.artistById(*song->artistId) : std::nullopt;
  const auto album = song->albumId ? area.catalog.albumById(*song->albumId) : std::nullopt;
  auto track = area.views.song(*song, call.origin);
  // Marks are counted under the record's own id, not the sourceId from the path. The counts are
  // added here because the shared song view leaves them out, so songs listed in album and artist
  // replies don't carry them.
  track["like_count"] = area.marks.count(CatalogMark::Like, CatalogTarget::Song, song->id);
  track["save_count"] = area.marks.count(CatalogMark::Save, CatalogTarget::Song, song->id);
  return okReply(Json{{"track", track},
                      {"artist", records::AppleViews::artistRef(artist)},
                      {"album", album ? area.views.album(*album, call.origin) : Json(nullptr)},
                      {"viewer", likedAndSaved(area, call, CatalogTarget::Song, song->id)}});
}

Response albumDetail(const AppleArea& area, Call& call) {
  auto album = area.catalog.albumBySource(kAppleMusic, call.params.at("sourceId"));
  if (!album) throw ApiFailure(404, codes::notFound, messages::albumNotFound);
  const auto artist = album->artistId ? area.catalog.artistById(*album->artistId) : std::nullopt;
  Json songs = Json::array();
  // The song view looks up the artist's name on each call, so an album of 12 songs with artist ids
  // costs 12 artist lookups besides the one above.
  for (const auto& song : area.catalog.albumSongs(album->id))
    songs.push_back(area.views.song(song, call.origin));
  auto json = area.views.album(*album, call.origin);
  json["like_count"] = area.marks.count(CatalogMark::Like, CatalogTarget::Album, album->id);
  json["save_count"] = area.marks.count(CatalogMark::Save, CatalogTarget::Album, album->id);
  return okReply(Json{{"album", json},
                      {"artist", records::AppleViews::artistRef(artist)},
                      {"songs", songs},
                      {"viewer", likedAndSaved(area, call, CatalogTarget::Album, album->id)}});
}

// Builds the body shared by the plain artist reply and the discography reply. It returns Json
// rather than a Response so that loadDiscography can still add its own field.
Json artistResult(const AppleArea& area, const Call& call, const ExternalArtist& artist) {
  auto& catalog = area.catalog;
  Json songs = Json::array();
  for (const auto& song : catalog.artistSongs(artist.id)) {
    // The size is tested before adding, so songs 1 to 30 go in and the 31st ends the loop. The cap
    // keeps the repository's order and applies to songs alone; albums are all listed.
    if (songs.size() >= kTopSongs) break;
    songs.push_back(area.views.song(song, call.origin));
  }
  Json albums = Json::array();
  for (const auto& album : catalog.artistAlbums(artist.id))
    albums.push_back(area.views.album(album, call.origin));
  auto json = records::AppleViews::artist(artist, call.origin);
  json["follower_count"] = area.marks.count(CatalogMark::Follow, CatalogTarget::Artist, artist.id);
  return Json{{"artist", json},
              {"songs", songs},
              {"albums", albums},
              {"viewer",
               {{"isFan", marked(area, call, CatalogMark::Follow, CatalogTarget::Artist, artist.id)},
                {"isOwner", false}}}};
}

Response artistDetail(const AppleArea& area, Call& call) {
  return okReply(artistResult(area, call, requireArtist(area, call)));
}

// Idempotent: a second request finds every album held and adds none.
Response loadDiscography(const AppleArea& area, Call& call) {
  // An unknown artist ends in a 404 here, before the import touches the store.
  const auto artist = requireArtist(area, call);
  const int added = apple::loadDiscography(area.store, artist.sourceId);
  // The artist is read again because the copy above was taken before the import, and its fields,
  // such as hasFullDiscography, would show the earlier state.
  auto result = artistResult(area, call, *area.catalog.artistById(artist.id));
  result["added_albums"] = added;
  return okReply(result);
}
}  // namespace

// withDeps copies the area into each handler, so the area object itself may go away after this
// call. Its catalog, marks and views are references, though, and what they refer to must outlive
// the routes.
void addAppleRoutes(Routes& routes, const AppleArea& area) {
  const std::string artist = "/api/music/apple/artists/{sourceId}";
  routes.add("GET", "/api/music/apple/songs/{sourceId}", {Access::Public, true, withDeps(area, songDetail)});
  routes.add("GET", "/api/music/apple/albums/{sourceId}",
             {Access::Public, true, withDeps(area, albumDetail)});
  routes.add("GET", artist, {Access::Public, true, withDeps(area, artistDetail)});
  // This route changes the store, so it asks for a verified account, while the three reads above
  // are public.
  routes.add("POST", artist + "/load-discography", {Access::Verified, true, withDeps(area, loadDiscography)});
}

}  // namespace velko
