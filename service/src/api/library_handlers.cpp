// The listener's liked and saved songs, newest first, paged by the time of the mark.
#include "api/app.hpp"
#include "api/catalog_records.hpp"
#include "api/json_body.hpp"
#include "api/query_params.hpp"

namespace velko {

namespace {
constexpr int kDefaultLimit = 30;
constexpr int kMaxLimit = 50;

std::optional<std::int64_t> readCursor(const Request& request) {
  auto text = request.queryParam("cursorCreatedAt");
  if (!text || text->empty()) return std::nullopt;
  auto at = parseIsoUtc(*text);
  if (!at)
    body::invalidField("cursorCreatedAt",
                       "'cursorCreatedAt' must be a time such as 2026-01-01T00:00:00.000Z.");
  return at;
}

Handler markedSongs(TrackMark kind) {
  return [kind](Call& call) {
    const auto type = call.request.queryParam("type").value_or("songs");
    if (type != "songs") body::invalidField("type", "'type' must be songs.");
    const int limit = query::limit(call.request, kDefaultLimit, kMaxLimit);
    const auto before = readCursor(call.request);
    // One extra row tells whether another page follows.
    auto rows = call.app.trackActivity.marked(kind, call.currentUser().id, before, limit + 1);
    const bool hasMore = static_cast<int>(rows.size()) > limit;
    if (hasMore) rows.resize(limit);

    const char* timeField = kind == TrackMark::Like ? "liked_at" : "saved_at";
    Json songs = Json::array();
    for (const auto& row : rows) {
      auto track = call.app.catalog.track(row.trackId);
      if (!track) continue;
      auto song = records::velkoTrack(call, *track);
      song[timeField] = isoUtc(row.markedAt);
      songs.push_back(std::move(song));
    }
    Pagination page;
    page.hasMore = hasMore;
    if (hasMore) page.nextCursor = Json{{"cursorCreatedAt", isoUtc(rows.back().markedAt)}}.dump();
    return pagedReply(Json{{"songs", songs}}, page);
  };
}
}  // namespace

void addLibraryRoutes(Routes& routes) {
  routes.add("GET", "/api/music/me/liked", {Access::Verified, true, markedSongs(TrackMark::Like)});
  routes.add("GET", "/api/music/me/saved", {Access::Verified, true, markedSongs(TrackMark::Save)});
}

}  // namespace velko
