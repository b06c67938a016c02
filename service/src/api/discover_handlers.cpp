// The discover page's rails: an artist spotlight, tracks for the listener, trending and new
// tracks of the service's own catalogue, featured playlists and popular creators.
#include "api/discover_handlers.hpp"

#include "api/json_body.hpp"
#include "api/query_params.hpp"

namespace velko {

namespace {
constexpr int kDefaultSectionLimit = 10;
constexpr int kMaxSectionLimit = 50;
// 14 days as 1,209,600,000 milliseconds. It is subtracted from the area's clock to get the start
// of the trending window, so it has to stay in the clock's unit.
constexpr std::int64_t kTrendingWindowMs = 14LL * 24 * 3600 * 1000;

// An absent limit gives 10. An out-of-range one is refused rather than clamped: 1 and 50 pass, 0
// and 51 do not.
int sectionLimit(const Request& request) {
  auto value = query::integer(request, "sectionLimit");
  if (!value) return kDefaultSectionLimit;
  if (*value < 1 || *value > kMaxSectionLimit)
    body::invalidField("sectionLimit",
                       "'sectionLimit' must be between 1 and " + std::to_string(kMaxSectionLimit) + ".");
  // invalidField never returns, so only 1 to 50 gets here and the narrowing cast loses nothing.
  return static_cast<int>(*value);
}

Json trackList(const DiscoverArea& area, const Call& call, const std::vector<TrackRecord>& tracks) {
  Json list = Json::array();
  for (const auto& track : tracks) list.push_back(area.trackViews.track(track, call.origin));
  return list;
}

// Gives null when there is no artist to show, when the artist has no linked account, or when that
// account is not found, since the link needs its username. The reply then still carries the
// artistSpotlight field, as null.
Json spotlight(const DiscoverArea& area, const Call& call, const std::optional<std::string>& viewer) {
  const auto artist = area.catalog.spotlightArtist(viewer);
  if (!artist || !artist->userId) return nullptr;
  const auto user = area.users.byId(*artist->userId);
  if (!user) return nullptr;
  const auto& origin = call.origin;
  // Tracks are counted by artist id, while the latest release below is looked up by the account's
  // id; the two must not be swapped. One track reads "1 track on Velko", none reads "0 tracks on
  // Velko".
  const int tracks = area.catalog.primaryTrackCount(artist->id);
  std::string subtitle = std::to_string(tracks) + (tracks == 1 ? " track" : " tracks") + " on Velko";
  Json image = nullptr;
  // A release without artwork still adds its name to the subtitle and leaves the image null.
  if (const auto release = area.catalog.latestRelease(user->id)) {
    subtitle += " · Latest: " + release->name;
    if (release->artworkKey) image = records::artworkTemplate(origin, *release->artworkKey);
  }
  return Json{{"name", artist->displayName},
              {"subtitle", subtitle},
              {"image_url", image},
              {"link", origin + "/u/" + user->username}};
}

Response discoverHome(const DiscoverArea& area, Call& call) {
  // Read first, so a bad limit is refused before any rail is queried. The one limit applies to
  // each list rail separately, not to their sum; the spotlight ignores it.
  const int limit = sectionLimit(call.request);
  const auto viewer = call.viewerId();
  Json playlists = Json::array();
  for (const auto& playlist : area.playlists.featured(viewer, limit))
    playlists.push_back(area.playlistViews.withOwner(playlist, call.origin));
  Json profiles = Json::array();
  for (const auto& user : area.users.popularCreators(viewer, limit))
    profiles.push_back(records::userSummary(user, call.origin));
  return okReply(
      Json{{"sections",
            {{"artistSpotlight", spotlight(area, call, viewer)},
             {"forYou", trackList(area, call, area.catalog.forListener(viewer, limit))},
             {"trendingVelkoTracks",
              trackList(area, call, area.catalog.trending(area.clock() - kTrendingWindowMs, viewer, limit))},
             {"newVelkoReleases", trackList(area, call, area.catalog.newest(viewer, limit))},
             {"featuredPlaylists", playlists},
             {"popularProfiles", profiles}}}});
}
}  // namespace

void addDiscoverRoutes(Routes& routes, const DiscoverArea& area) {
  // Public: the rails hold only what the caller may see (a private account's music and playlists
  // reach its followers only), and "For You" leaves out the signed-in listener's likes.
  routes.add("GET", "/api/discover", {Access::Public, true, withDeps(area, discoverHome)});
}

}  // namespace velko
