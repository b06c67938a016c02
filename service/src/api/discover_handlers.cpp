// The discover page's rails: an artist spotlight, tracks for the listener, trending and new
// tracks of the service's own catalogue, featured playlists and popular creators.
#include "api/app.hpp"
#include "api/catalog_records.hpp"
#include "api/json_body.hpp"
#include "api/playlist_records.hpp"
#include "api/query_params.hpp"

namespace velko {

namespace {
constexpr int kDefaultSectionLimit = 10;
constexpr int kMaxSectionLimit = 50;
constexpr std::int64_t kTrendingWindowMs = 14LL * 24 * 3600 * 1000;

int sectionLimit(const Request& request) {
  auto value = query::integer(request, "sectionLimit");
  if (!value) return kDefaultSectionLimit;
  if (*value < 1 || *value > kMaxSectionLimit)
    body::invalidField("sectionLimit",
                       "'sectionLimit' must be between 1 and " + std::to_string(kMaxSectionLimit) + ".");
  return static_cast<int>(*value);
}

Json trackList(Call& call, const std::vector<TrackRecord>& tracks) {
  Json list = Json::array();
  for (const auto& track : tracks) list.push_back(records::velkoTrack(call, track));
  return list;
}

Json spotlight(Call& call) {
  auto& app = call.app;
  const auto artist = app.catalog.spotlightArtist();
  if (!artist || !artist->userId) return nullptr;
  const auto user = app.users.byId(*artist->userId);
  if (!user) return nullptr;
  const auto origin = call.publicOrigin();
  const int tracks = app.catalog.primaryTrackCount(artist->id);
  std::string subtitle = std::to_string(tracks) + (tracks == 1 ? " track" : " tracks") + " on Velko";
  Json image = nullptr;
  if (const auto release = app.catalog.latestRelease(user->id)) {
    subtitle += " · Latest: " + release->name;
    if (release->artworkKey) image = records::artworkTemplate(origin, *release->artworkKey);
  }
  return Json{{"name", artist->displayName},
              {"subtitle", subtitle},
              {"image_url", image},
              {"link", origin + "/u/" + user->username}};
}

Response discoverHome(Call& call) {
  auto& app = call.app;
  const int limit = sectionLimit(call.request);
  const std::optional<std::string> viewer = call.user ? std::optional(call.user->id) : std::nullopt;
  Json playlists = Json::array();
  for (const auto& playlist : app.playlists.featured(limit)) {
    auto json = records::playlistSummary(call, playlist);
    const auto owner = app.users.byId(playlist.ownerId);
    json["owner"] = owner ? records::userSummary(*owner, call.publicOrigin()) : Json(nullptr);
    playlists.push_back(std::move(json));
  }
  Json profiles = Json::array();
  for (const auto& user : app.users.popularCreators(limit))
    profiles.push_back(records::userSummary(user, call.publicOrigin()));
  return okReply(Json{
      {"sections",
       {{"artistSpotlight", spotlight(call)},
        {"forYou", trackList(call, app.catalog.forListener(viewer, limit))},
        {"trendingVelkoTracks", trackList(call, app.catalog.trending(app.now() - kTrendingWindowMs, limit))},
        {"newVelkoReleases", trackList(call, app.catalog.newest(limit))},
        {"featuredPlaylists", playlists},
        {"popularProfiles", profiles}}}});
}
}  // namespace

void addDiscoverRoutes(Routes& routes) {
  // Public: the rails differ only in "For You", which leaves out the signed-in listener's likes.
  routes.add("GET", "/api/discover", {Access::Public, true, discoverHome});
}

}  // namespace velko
