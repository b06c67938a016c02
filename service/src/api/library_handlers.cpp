// The listener's liked and saved songs of both catalogues (the service's own tracks and Apple
// Music songs) in one list, newest first, paged by the time of the mark.
#include "api/library_handlers.hpp"

#include <algorithm>

#include "api/json_body.hpp"
#include "api/query_params.hpp"
#include "core/time_format.hpp"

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

struct MarkedSong {
  bool own;  // the service's own track, else an external-catalogue song
  std::string id;
  std::int64_t markedAt;
};

// Marks of one listener and kind share one clock across both catalogues, so times never tie.
std::vector<MarkedSong> mergedMarks(const LibraryArea& area, const std::string& userId, TrackMark kind,
                                    std::optional<std::int64_t> before, int count) {
  std::vector<MarkedSong> rows;
  for (const auto& row : area.activity.marked(kind, userId, before, count))
    rows.push_back(MarkedSong{true, row.trackId, row.markedAt});
  const auto external = kind == TrackMark::Like ? CatalogMark::Like : CatalogMark::Save;
  for (const auto& row : area.catalogMarks.marked(external, CatalogTarget::Song, userId, before, count))
    rows.push_back(MarkedSong{false, row.id, row.markedAt});
  std::sort(rows.begin(), rows.end(), [](const MarkedSong& a, const MarkedSong& b) {
    return a.markedAt != b.markedAt ? a.markedAt > b.markedAt : a.id > b.id;
  });
  if (static_cast<int>(rows.size()) > count) rows.resize(count);
  return rows;
}

// A song of the list, or null when it is gone or its owner's music is not for the caller.
Json songJson(const LibraryArea& area, const Call& call, const MarkedSong& row) {
  if (row.own) {
    auto track = area.catalog.track(row.id);
    return track && canSeeContentOf(area.profiles, call.user, track->ownerId)
               ? area.trackViews.track(*track, call.origin)
               : Json(nullptr);
  }
  auto song = area.externalCatalog.songById(row.id);
  return song ? area.appleViews.song(*song, call.origin) : Json(nullptr);
}

Response markedSongsOf(const LibraryArea& area, Call& call, const std::string& userId, TrackMark kind) {
  const auto type = call.request.queryParam("type").value_or("songs");
  if (type != "songs") body::invalidField("type", "'type' must be songs.");
  const int limit = query::limit(call.request, kDefaultLimit, kMaxLimit);
  const auto before = readCursor(call.request);
  // One extra row tells whether another page follows.
  auto rows = mergedMarks(area, userId, kind, before, limit + 1);
  const bool hasMore = static_cast<int>(rows.size()) > limit;
  if (hasMore) rows.resize(limit);

  const char* timeField = kind == TrackMark::Like ? "liked_at" : "saved_at";
  Json songs = Json::array();
  for (const auto& row : rows) {
    auto song = songJson(area, call, row);
    if (song.is_null()) continue;
    song[timeField] = isoUtc(row.markedAt);
    songs.push_back(std::move(song));
  }
  Pagination page;
  page.hasMore = hasMore;
  if (hasMore) page.nextCursor = Json{{"cursorCreatedAt", isoUtc(rows.back().markedAt)}}.dump();
  return pagedReply(Json{{"songs", songs}}, page);
}

Handler markedSongs(const LibraryArea& area, TrackMark kind) {
  return
      [area, kind](Call& call) -> Outcome { return markedSongsOf(area, call, call.currentUser().id, kind); };
}

// Another listener's liked songs, under the same rule as their posts.
Response userLikedSongs(const LibraryArea& area, Call& call) {
  const auto target = profileWithContent(area.profiles, call);
  return markedSongsOf(area, call, target.user.id, TrackMark::Like);
}
}  // namespace

void addLibraryRoutes(Routes& routes, const LibraryArea& area) {
  routes.add("GET", "/api/music/me/liked", {Access::Verified, true, markedSongs(area, TrackMark::Like)});
  routes.add("GET", "/api/music/me/saved", {Access::Verified, true, markedSongs(area, TrackMark::Save)});
  routes.add("GET", "/api/music/users/{username}/liked",
             {Access::Verified, true, withDeps(area, userLikedSongs)});
}

}  // namespace velko
