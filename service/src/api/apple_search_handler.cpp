// Searching the stand-in Apple Music catalogue. The reply keeps the catalogue's own result shape:
// data.results.{songs,albums,artists}.data[] with the catalogue id and `attributes`.
#include "api/apple_handlers.hpp"
#include "api/json_body.hpp"
#include "api/query_params.hpp"
#include "api/search_text.hpp"

namespace velko {

namespace {
constexpr int kDefaultLimit = 25;
constexpr int kMaxLimit = 50;
// These names are the accepted values of types and also the keys under results. appleSearch treats
// a kind that is neither songs nor albums as artists, so a new name here needs its own branch
// there.
const char* const kKinds[] = {"songs", "albums", "artists"};

// Splits the types parameter at commas, keeping order and duplicates. Names must match exactly: a
// space after a comma, or a capital letter, makes the piece unknown.
std::vector<std::string> requestedKinds(const Request& request) {
  const auto text = request.queryParam("types").value_or("songs,albums,artists");
  std::vector<std::string> kinds;
  std::size_t start = 0;
  // The <= lets an empty last piece be seen. For "songs," the size is 6 and start becomes 6, so
  // one more pass reads an empty kind and reports it. For "songs" start also becomes 6, but the
  // size is 5 and the loop ends.
  while (start <= text.size()) {
    auto end = text.find(',', start);
    // Without this, the last piece would leave end at npos, and end + 1 would wrap to 0 and start
    // the text over.
    if (end == std::string::npos) end = text.size();
    const auto kind = text.substr(start, end - start);
    bool known = false;
    for (const char* k : kKinds) known = known || kind == k;
    if (!known) body::invalidField("types", "'types' lists songs, albums or artists.");
    kinds.push_back(kind);
    start = end + 1;
  }
  return kinds;
}

// The width and height are constants, not measured from the image, and the url keeps its unfilled
// size template. Null in gives null out, with no empty object.
Json artworkOf(const Json& url) {
  if (url.is_null()) return nullptr;
  return Json{{"url", url}, {"width", 600}, {"height", 600}};
}

Json entry(const std::string& sourceId, const char* type, Json attributes) {
  return Json{{"id", sourceId}, {"type", type}, {"attributes", std::move(attributes)}};
}

// Takes the values from the shared song view and renames them to the camel-case attributes of this
// reply, so artwork and artist rules stay in one place.
Json songEntries(const AppleSearchArea& area, const Call& call, const std::string& q, int limit) {
  Json data = Json::array();
  for (const auto& song : area.catalog.searchSongs(q, limit)) {
    const auto json = area.views.song(song, call.origin);
    Json previews = Json::array();
    // previews is always an array: one element when the song has a preview, empty when it has
    // none.
    if (!json["preview_url"].is_null()) previews.push_back(Json{{"url", json["preview_url"]}});
    data.push_back(entry(song.sourceId, "songs",
                         Json{{"name", song.name},
                              {"artistName", json["artist_name"]},
                              {"artwork", artworkOf(json["artwork_url"])},
                              {"releaseDate", json["release_date"]},
                              {"trackNumber", song.trackNumber},
                              {"previews", previews}}));
  }
  return data;
}

Json albumEntries(const AppleSearchArea& area, const Call& call, const std::string& q, int limit) {
  Json data = Json::array();
  for (const auto& album : area.catalog.searchAlbums(q, limit)) {
    const auto json = area.views.album(album, call.origin);
    data.push_back(entry(album.sourceId, "albums",
                         Json{{"name", album.name},
                              {"artistName", json["artist_name"]},
                              {"artwork", artworkOf(json["artwork_url"])},
                              {"releaseDate", json["release_date"]},
                              {"trackCount", json["track_count"]}}));
  }
  return data;
}

// Calls the static artwork form directly, as nothing else from the artist view is needed here.
Json artistEntries(const AppleSearchArea& area, const Call& call, const std::string& q, int limit) {
  Json data = Json::array();
  for (const auto& artist : area.catalog.searchArtists(q, limit))
    data.push_back(
        entry(artist.sourceId, "artists",
              Json{{"name", artist.name},
                   {"artwork", artworkOf(records::AppleViews::artwork(call.origin, artist.imageKey))}}));
  return data;
}

Response appleSearch(const AppleSearchArea& area, Call& call) {
  // The text, the kinds and the limit are all read before the first search, so a bad types value
  // is reported before any catalogue work.
  const auto q = search::understood(query::required(call.request, "q"));
  const auto kinds = requestedKinds(call.request);
  // The limit goes whole to each kind's search and isn't shared out: 25 over three kinds asks for
  // up to 75 entries.
  const int limit = query::limit(call.request, kDefaultLimit, kMaxLimit);
  Json results = Json::object();
  for (const auto& kind : kinds) {
    // A repeated kind, as in "songs,songs", is searched once. Kinds that weren't requested have no
    // key in results at all, while a requested kind without matches has an empty data array.
    if (results.contains(kind)) continue;
    Json data = kind == "songs"    ? songEntries(area, call, q, limit)
                : kind == "albums" ? albumEntries(area, call, q, limit)
                                   : artistEntries(area, call, q, limit);
    results[kind] = Json{{"data", std::move(data)}};
  }
  // query echoes the text as search::understood returned it, which is also the text that was
  // searched for.
  return okReply(Json{{"query", q}, {"data", {{"results", results}}}});
}
}  // namespace

void addAppleSearchRoutes(Routes& routes, const AppleSearchArea& area) {
  routes.add("GET", "/api/music/apple/search", {Access::Public, true, withDeps(area, appleSearch)});
}

}  // namespace velko
