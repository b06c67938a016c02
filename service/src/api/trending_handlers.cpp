// Trending external-catalogue songs, albums and artists over a window of days, paged by a
// composite cursor sent back as its three fields.
#include "api/trending_handlers.hpp"

#include <charconv>

#include "api/json_body.hpp"
#include "api/query_params.hpp"
#include "core/time_format.hpp"

namespace velko {

namespace {
constexpr int kDefaultLimit = 20;
constexpr int kMaxLimit = 50;
constexpr int kDefaultWindowDays = 14;
constexpr int kMaxWindowDays = 365;
// The LL keeps the window arithmetic in 64 bits: 365 days are 31536000000 ms, too much for a
// 32-bit int.
constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;

// Marked noreturn because readCursor uses its optionals right after the checks that call this.
[[noreturn]] void badCursor() {
  body::invalidField("cursor", "'cursorScore', 'cursorCreatedAt' and 'cursorId' must come from this list.");
}

// The range is checked before the value is narrowed to int, so a huge number is refused instead of
// wrapping into range.
int windowDays(const Request& request) {
  auto days = query::integer(request, "windowDays");
  if (!days) return kDefaultWindowDays;
  if (*days < 1 || *days > kMaxWindowDays)
    body::invalidField("windowDays",
                       "'windowDays' must be between 1 and " + std::to_string(kMaxWindowDays) + ".");
  return static_cast<int>(*days);
}

// None on a first page; all three fields or a refusal otherwise.
std::optional<TrendingCursor> readCursor(const Request& request) {
  const auto score = request.queryParam("cursorScore");
  const auto createdAt = request.queryParam("cursorCreatedAt");
  const auto id = request.queryParam("cursorId");
  if (!score && !createdAt && !id) return std::nullopt;
  if (!score || !createdAt || !id || id->empty()) badCursor();
  TrendingCursor cursor;
  const auto* end = score->data() + score->size();
  // The whole text must be the number: for "12x" parsing stops at the x, ptr differs from end, and
  // the cursor is refused.
  auto [ptr, error] = std::from_chars(score->data(), end, cursor.score);
  if (score->empty() || error != std::errc() || ptr != end) badCursor();
  auto at = parseIsoUtc(*createdAt);
  if (!at) badCursor();
  cursor.createdAt = *at;
  cursor.id = *id;
  return cursor;
}

// Gives null when the catalogue has no entry for the id; trendingList relies on that to skip the
// row.
Json itemJson(const TrendingArea& area, const Call& call, CatalogTarget target, const std::string& id) {
  auto& catalog = area.catalog;
  switch (target) {
    case CatalogTarget::Song:
      if (auto song = catalog.songById(id)) return area.views.song(*song, call.origin);
      break;
    case CatalogTarget::Album:
      if (auto album = catalog.albumById(id)) return area.views.album(*album, call.origin);
      break;
    case CatalogTarget::Artist:
      if (auto artist = catalog.artistById(id)) return records::AppleViews::artist(*artist, call.origin);
      break;
  }
  return nullptr;
}

// The handler keeps the listName pointer, not a copy of the text, so pass a string literal or
// something that lives as long.
Handler trendingList(const TrendingArea& area, CatalogTarget target, const char* listName) {
  return [area, target, listName](Call& call) -> Outcome {
    const int limit = query::limit(call.request, kDefaultLimit, kMaxLimit);
    // The window is measured from the current time on each request, so its start moves forward
    // between pages.
    const auto since = area.clock() - windowDays(call.request) * kDayMs;
    const auto after = readCursor(call.request);
    // Asks for one row too many to learn whether more follow: with a limit of 20, a 21st row sets
    // hasMore and is then cut off.
    auto rows = area.trending.page(target, since, after, limit + 1);
    const bool hasMore = static_cast<int>(rows.size()) > limit;
    if (hasMore) rows.resize(limit);
    Json items = Json::array();
    for (const auto& row : rows) {
      auto json = itemJson(area, call, target, row.id);
      // A page can thus hold fewer items than the limit and still have a next page.
      if (json.is_null()) continue;
      json["trending_score"] = row.score;
      items.push_back(std::move(json));
    }
    Pagination page;
    page.hasMore = hasMore;
    if (hasMore) {
      // Taken from rows, not items, so paging moves on even when the last row was skipped above.
      // The cut must come first, or the extra row would become the cursor and be lost between
      // pages.
      const auto& last = rows.back();
      page.nextCursor = Json{
          {"cursorScore", last.score},
          {"cursorCreatedAt", isoUtc(last.createdAt)},
          {"cursorId",
           last.id}}.dump();
    }
    return pagedReply(Json{{listName, items}}, page);
  };
}
}  // namespace

// The three routes differ only in target and list name; the name becomes the key of the array in
// the reply.
void addTrendingRoutes(Routes& routes, const TrendingArea& area) {
  routes.add("GET", "/api/music/library/songs",
             {Access::Verified, true, trendingList(area, CatalogTarget::Song, "songs")});
  routes.add("GET", "/api/music/library/albums",
             {Access::Verified, true, trendingList(area, CatalogTarget::Album, "albums")});
  routes.add("GET", "/api/music/library/artists",
             {Access::Verified, true, trendingList(area, CatalogTarget::Artist, "artists")});
}

}  // namespace velko
