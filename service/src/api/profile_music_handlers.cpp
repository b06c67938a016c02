// What a profile's Music tab shows besides liked songs and playlists: followed artists (a
// listener's taste) and the discography (an artist's, producer's or DJ's releases).
//
// Reply shapes:
//   GET /api/music/me/following, /api/music/users/{username}/following
//       {artists: [apple artist record + followed_at]}, paged by `cursorCreatedAt`
//   GET /api/me/discography, /api/users/{username}/discography   (query type "all", limit, cursor)
//       {latest_release: item | null, items: [{id, type, title, image_url, release_date}]}
//       Albums and EPs are listed by their release id; singles and other releases by the id of
//       their first track, loose tracks by their own id with type "track"; newest first. The
//       latest release is the first item of the whole list and also stands among the items.
#include "api/profile_music_handlers.hpp"

#include <algorithm>

#include "api/apple_records.hpp"
#include "api/catalog_records.hpp"
#include "api/json_body.hpp"
#include "api/query_params.hpp"
#include "core/time_format.hpp"

namespace velko {

namespace {
constexpr int kDefaultLimit = 30;
constexpr int kMaxLimit = 50;

// An absent or empty parameter means the first page, while unreadable text is refused, so a broken
// cursor does not silently restart the list.
std::optional<std::int64_t> createdCursor(const Request& request) {
  auto text = request.queryParam("cursorCreatedAt");
  if (!text || text->empty()) return std::nullopt;
  auto at = parseIsoUtc(*text);
  if (!at) body::invalidField("cursorCreatedAt", "'cursorCreatedAt' must be a time.");
  return at;
}

// Serves both the caller's own list and another listener's; the two handlers differ only in the
// user id they pass.
Response followedArtistsOf(const ProfileMusicArea& area, Call& call, const std::string& userId) {
  const int limit = query::limit(call.request, kDefaultLimit, kMaxLimit);
  // One row more than the page is requested purely to learn whether another page exists: with a
  // limit of 30, a 31st row sets hasMore and is then dropped.
  auto rows = area.catalogMarks.marked(CatalogMark::Follow, CatalogTarget::Artist, userId,
                                       createdCursor(call.request), limit + 1);
  const bool hasMore = static_cast<int>(rows.size()) > limit;
  if (hasMore) rows.resize(limit);
  Json artists = Json::array();
  for (const auto& row : rows) {
    auto artist = area.externalCatalog.artistById(row.id);
    // A followed artist missing from the external catalogue is skipped, so a page can hold fewer
    // artists than the limit while hasMore is still true. Clients must go by hasMore, not by the
    // page length.
    if (!artist) continue;
    auto record = records::AppleViews::artist(*artist, call.origin);
    record["followed_at"] = isoUtc(row.markedAt);
    artists.push_back(std::move(record));
  }
  Pagination page;
  page.hasMore = hasMore;
  // After the resize, the last row is the last one of this page. The cursor comes from rows rather
  // than from artists, so a skipped artist at the end still moves the position forward.
  if (hasMore) page.nextCursor = isoUtc(rows.back().markedAt);
  return pagedReply(Json{{"artists", artists}}, page);
}

// Decides which id a release is listed under in discographyOf: these types use the release id, and
// other types use the id of their first track.
bool listedByRelease(const std::string& type) { return type == "album" || type == "ep"; }

Json discographyItem(const std::string& id, const std::string& type, const std::string& title,
                     const std::optional<std::string>& artworkKey, const std::optional<std::string>& date,
                     const std::string& origin) {
  return Json{{"id", id},
              {"type", type},
              {"title", title},
              {"image_url", artworkKey ? Json(records::artworkTemplate(origin, *artworkKey)) : Json(nullptr)},
              {"release_date", date ? Json(*date) : Json(nullptr)}};
}

// Collects releases and loose tracks into one list and sorts it by date. The whole list is built
// for each request, because the latest release and the offset cursor both refer to the full order.
std::vector<Json> discographyOf(const ProfileMusicArea& area, const Call& call, const std::string& ownerId) {
  auto& catalog = area.catalog;
  const auto& origin = call.origin;
  std::vector<Json> items;
  for (const auto& release : catalog.releasesOf(ownerId)) {
    if (listedByRelease(release.releaseType)) {
      items.push_back(discographyItem(release.id, release.releaseType, release.name, release.artworkKey,
                                      release.releaseDate, origin));
      continue;
    }
    const auto tracks = catalog.releaseTracks(release.id);
    // Without a first track there is no id to list this release by, so it is left out. Albums and
    // EPs are added above without this check, even when they have no tracks.
    if (tracks.empty()) continue;
    // The entry mixes two sources: id and, if set, artwork come from the first track, while type,
    // title and date come from the release.
    const auto& first = tracks.front();
    items.push_back(discographyItem(first.id, release.releaseType, release.name,
                                    first.artworkKey ? first.artworkKey : release.artworkKey,
                                    release.releaseDate, origin));
  }
  for (const auto& track : catalog.looseTracksOf(ownerId))
    items.push_back(
        discographyItem(track.id, "track", track.name, track.artworkKey, track.releaseDate, origin));
  // Undated items get empty text, which compares lower than any date and so puts them at the end
  // of the descending order.
  const auto dateOf = [](const Json& item) {
    return item["release_date"].is_string() ? item["release_date"].get<std::string>() : std::string();
  };
  // Dates are compared as text, so "2024-05-01" comes before "2023-11-20". Stability matters for
  // paging: items with equal dates keep the order they were collected in, releases before loose
  // tracks, so offsets mean the same on the next request as long as the data is unchanged.
  std::stable_sort(items.begin(), items.end(),
                   [&](const Json& a, const Json& b) { return dateOf(a) > dateOf(b); });
  return items;
}

// The cursor is the position of the next item in the whole list.
std::size_t offsetCursor(const Request& request) {
  const auto text = request.queryParam("cursor").value_or("");
  if (text.empty()) return 0;
  // Only digits pass, and at most six of them, so the largest offset is 999999 and stoul can
  // neither fail nor overflow. Signs and spaces are refused too.
  if (text.find_first_not_of("0123456789") != std::string::npos || text.size() > 6)
    body::invalidField("cursor", "Unknown cursor.");
  return static_cast<std::size_t>(std::stoul(text));
}

Response discographyReply(const ProfileMusicArea& area, Call& call, const std::string& ownerId) {
  const auto type = call.request.queryParam("type").value_or("all");
  // The parameter may be left out, but any value other than "all" is refused instead of being
  // ignored.
  if (type != "all") body::invalidField("type", "'type' must be all.");
  const auto limit = static_cast<std::size_t>(query::limit(call.request, kDefaultLimit, kMaxLimit));
  const auto all = discographyOf(area, call, ownerId);
  // An offset beyond the end is clamped to the list size, which gives an empty last page rather
  // than an out-of-range read. The same clamp covers an empty list, where start and end are both
  // 0.
  const auto start = std::min(offsetCursor(call.request), all.size());
  const auto end = std::min(start + limit, all.size());
  Json items = Json::array();
  for (auto index = start; index < end; ++index) items.push_back(all[index]);
  Pagination page;
  page.hasMore = end < all.size();
  // The end of this page is the start of the next. With 70 items and a limit of 30 the cursors are
  // "30" and "60"; the third page covers 60 to 69 and has none.
  if (page.hasMore) page.nextCursor = std::to_string(end);
  // The latest release is taken from the full list, not from the page, so later pages repeat the
  // same one.
  return pagedReply(Json{{"latest_release", all.empty() ? Json(nullptr) : all.front()}, {"items", items}},
                    page);
}

Response myFollowedArtists(const ProfileMusicArea& area, Call& call) {
  return followedArtistsOf(area, call, call.currentUser().id);
}
// The routes with a username resolve the owner through profileWithContent before reading any rows;
// the "me" routes skip that lookup and use the caller's id.
Response userFollowedArtists(const ProfileMusicArea& area, Call& call) {
  return followedArtistsOf(area, call, profileWithContent(area.profiles, call).user.id);
}
Response myDiscography(const ProfileMusicArea& area, Call& call) {
  return discographyReply(area, call, call.currentUser().id);
}
Response userDiscography(const ProfileMusicArea& area, Call& call) {
  return discographyReply(area, call, profileWithContent(area.profiles, call).user.id);
}
}  // namespace

void addProfileMusicRoutes(Routes& routes, const ProfileMusicArea& area) {
  routes.add("GET", "/api/music/me/following", {Access::Verified, true, withDeps(area, myFollowedArtists)});
  routes.add("GET", "/api/music/users/{username}/following",
             {Access::Verified, true, withDeps(area, userFollowedArtists)});
  routes.add("GET", "/api/me/discography", {Access::Verified, true, withDeps(area, myDiscography)});
  routes.add("GET", "/api/users/{username}/discography",
             {Access::Verified, true, withDeps(area, userDiscography)});
}

}  // namespace velko
