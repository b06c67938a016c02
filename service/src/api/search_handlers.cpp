// Search across everything a listener can open: suggestions of mixed kinds while typing, and the
// full search with one list per kind.
#include "api/search_handlers.hpp"

#include "api/json_body.hpp"
#include "api/query_params.hpp"
#include "api/search_text.hpp"

namespace velko {

namespace {
// The suggestion limit bounds the whole mixed list, while the per-type limit bounds each list on
// its own: by default the full search can return 6 x 10 = 60 entries, the suggestions 12.
constexpr int kSuggestionDefault = 12;
constexpr int kSuggestionMax = 50;
constexpr int kPerTypeDefault = 10;
constexpr int kPerTypeMax = 50;

// A missing `q` and a blank one both come out empty. The handlers then run no search and reply
// with empty lists instead of an error.
std::string queryText(const Request& request) {
  return search::understood(request.queryParam("q").value_or(""));
}

std::string displayName(const UserRecord& user) {
  return user.displayName.empty() ? user.username : user.displayName;
}

// Joins the credited names in the order the catalogue returns them, each falling back to the
// username: "Ana" and a nameless "bo" give "Ana, bo". Without credits the track's owner stands in,
// and if that user is gone too the result is empty. Credits are read once per track, so the cost
// grows with the number of matches.
std::string artistLine(const SearchArea& area, const TrackRecord& track) {
  std::string line;
  for (const auto& credit : area.catalog.credits(track.id)) {
    if (!line.empty()) line += ", ";
    line += credit.artist.displayName.empty() ? credit.artist.username : credit.artist.displayName;
  }
  if (line.empty())
    if (auto owner = area.users.byId(track.ownerId)) line = displayName(*owner);
  return line;
}

// Keeps an unknown name as a plain null, so that a reader can test the artist itself and never
// meets an object with a null name inside.
Json nameOf(const Json& name) { return name.is_null() ? Json(nullptr) : Json{{"name", name}}; }

// Every kind is built here, so all suggestions carry the same six keys and a value that does not
// apply is null, not left out.
Json suggestion(const char* type, const std::string& id, const std::string& title, const Json& subtitle,
                const Json& image, const Json& payload) {
  return Json{{"type", type},         {"id", id},           {"title", title},
              {"subtitle", subtitle}, {"image_url", image}, {"payload", payload}};
}

// The payload has the same three keys for every kind. Catalogue entries fill the source pair, and
// only profiles fill the username.
Json sourcePayload(const std::string& source, const std::string& sourceId) {
  return Json{{"source", source}, {"source_id", sourceId}, {"username", nullptr}};
}

Json noPayload() { return Json{{"source", nullptr}, {"source_id", nullptr}, {"username", nullptr}}; }

// One list of suggestions per kind, in the order the kinds take turns. People and what they own
// come only as the caller may see them: nobody across a block, no private account's music or
// playlists but to its followers.
std::vector<Json> suggestionLists(const SearchArea& area, const Call& call, const std::string& q, int each) {
  const auto& origin = call.origin;
  const auto viewer = call.viewerId();
  // The index is the kind, and also its turn in the mix: 0 profiles, 1 artists, 2 velko tracks, 3
  // tracks, 4 albums, 5 playlists, 6 badges. A new kind needs a larger count here, since indexing
  // past the end is not checked.
  std::vector<Json> lists(7, Json::array());
  for (const auto& user : area.users.search(q, viewer, each)) {
    // Copied by value on purpose: the summary is a temporary, and a reference into it would dangle
    // after this statement.
    const auto avatar = records::userSummary(user, origin)["avatar_url"];
    lists[0].push_back(
        suggestion("profile", user.id, displayName(user), "@" + user.username, avatar,
                   Json{{"source", nullptr}, {"source_id", nullptr}, {"username", user.username}}));
  }
  // The external catalogue and the badges are searched without the viewer, as the block and
  // privacy rules concern only what listeners own.
  for (const auto& artist : area.externalCatalog.searchArtists(q, each))
    lists[1].push_back(suggestion("artist", artist.id, artist.name, "Apple Music",
                                  records::AppleViews::artwork(origin, artist.imageKey),
                                  sourcePayload(artist.source, artist.sourceId)));
  for (const auto& track : area.catalog.search(q, viewer, each)) {
    const auto json = area.trackViews.track(track, call.origin);
    const auto line = artistLine(area, track);
    lists[2].push_back(suggestion("velko_track", track.id, track.name,
                                  line.empty() ? Json(nullptr) : Json(line), json["artwork_url"],
                                  sourcePayload("velko", track.id)));
  }
  for (const auto& song : area.externalCatalog.searchSongs(q, each)) {
    const auto json = area.appleViews.song(song, call.origin);
    lists[3].push_back(suggestion("track", song.id, song.name, json["artist_name"], json["artwork_url"],
                                  sourcePayload(song.source, song.sourceId)));
  }
  for (const auto& album : area.externalCatalog.searchAlbums(q, each)) {
    const auto json = area.appleViews.album(album, call.origin);
    lists[4].push_back(suggestion("album", album.id, album.name, json["artist_name"], json["artwork_url"],
                                  sourcePayload(album.source, album.sourceId)));
  }
  for (const auto& playlist : area.playlists.searchPublic(q, viewer, each)) {
    const auto json = area.playlistViews.withOwner(playlist, call.origin);
    // The owner can be null, so it is tested before its display name is read.
    const Json owner = json["owner"].is_null() ? Json(nullptr) : json["owner"]["display_name"];
    lists[5].push_back(
        suggestion("playlist", playlist.id, playlist.name, owner, json["image_url"], noPayload()));
  }
  for (const auto& badge : area.badges.search(q, each))
    lists[6].push_back(suggestion("badge", badge.id, badge.title, badge.subtitle, nullptr, noPayload()));
  return lists;
}

Response suggestions(const SearchArea& area, Call& call) {
  const int limit = query::limit(call.request, kSuggestionDefault, kSuggestionMax);
  const auto q = queryText(call.request);
  Json mixed = Json::array();
  if (!q.empty()) {
    // Each kind is asked for the full limit, because it may be the only one with matches and then
    // has to fill the reply alone. With the default, up to 7 x 12 = 84 entries are gathered for 12
    // places.
    const auto lists = suggestionLists(area, call, q, limit);
    // The kinds take turns so that every kind with a match shows before any shows twice.
    for (std::size_t round = 0; static_cast<int>(mixed.size()) < limit; ++round) {
      // Tells whether this round found an entry in at least one list.
      bool any = false;
      // With limit 5 and lists of 3 profiles, 1 artist and 2 tracks, round 0 takes one of each,
      // and round 1 takes the second profile and the second track, which fills the reply.
      for (const auto& list : lists) {
        if (round >= list.size()) continue;
        any = true;
        // The limit can be reached in the middle of a round: with 12 places and seven full lists,
        // round 1 has room for only five.
        if (static_cast<int>(mixed.size()) < limit) mixed.push_back(list[round]);
      }
      // Without this exit the loop would never end when there are fewer matches than the limit.
      if (!any) break;
    }
  }
  // Echoes the cleaned text that was searched for, not the raw parameter.
  return okReply(Json{{"query", q}, {"suggestions", mixed}});
}

Response fullSearch(const SearchArea& area, Call& call) {
  const int each = [&] {
    auto value = query::integer(call.request, "perTypeLimit");
    if (!value) return kPerTypeDefault;
    if (*value < 1 || *value > kPerTypeMax)
      body::invalidField("perTypeLimit",
                         "'perTypeLimit' must be between 1 and " + std::to_string(kPerTypeMax) + ".");
    // Narrowed only after the range check on the 64-bit value; otherwise 4294967306 could turn
    // into 10 and pass.
    return static_cast<int>(*value);
  }();
  const auto q = queryText(call.request);
  // All six lists exist from the start, so an empty query or a kind without matches still yields
  // an array. Badges appear only among the suggestions.
  Json results{{"profiles", Json::array()}, {"artists", Json::array()}, {"velkoTracks", Json::array()},
               {"tracks", Json::array()},   {"albums", Json::array()},  {"playlists", Json::array()}};
  if (!q.empty()) {
    const auto& origin = call.origin;
    const auto viewer = call.viewerId();  // as for the suggestions
    for (const auto& user : area.users.search(q, viewer, each))
      results["profiles"].push_back(records::userSummary(user, origin));
    for (const auto& artist : area.externalCatalog.searchArtists(q, each))
      results["artists"].push_back(records::AppleViews::artist(artist, call.origin));
    for (const auto& track : area.catalog.search(q, viewer, each))
      results["velkoTracks"].push_back(area.trackViews.track(track, call.origin));
    for (const auto& song : area.externalCatalog.searchSongs(q, each)) {
      auto json = area.appleViews.song(song, call.origin);
      // Adds a nested artist object beside the flat `artist_name`, which stays in the record.
      json["artist"] = nameOf(json["artist_name"]);
      results["tracks"].push_back(std::move(json));
    }
    for (const auto& album : area.externalCatalog.searchAlbums(q, each)) {
      auto json = area.appleViews.album(album, call.origin);
      json["artist"] = nameOf(json["artist_name"]);
      results["albums"].push_back(std::move(json));
    }
    for (const auto& playlist : area.playlists.searchPublic(q, viewer, each))
      results["playlists"].push_back(area.playlistViews.withOwner(playlist, call.origin));
  }
  return okReply(Json{{"query", q}, {"results", results}});
}
}  // namespace

// Both routes are open to signed-out callers, so what a caller may see is decided by the viewer
// handed to the searches, not by the access level.
void addSearchRoutes(Routes& routes, const SearchArea& area) {
  routes.add("GET", "/api/search/suggestions", {Access::Public, true, withDeps(area, suggestions)});
  routes.add("GET", "/api/search", {Access::Public, true, withDeps(area, fullSearch)});
}

}  // namespace velko
