/*
 * Reads the liked and saved song lists over HTTP and checks their order, paging, refusals and the
 * time text that cursors use. walk follows the cursor from reply to reply until hasMore turns
 * false, so a gap, a repeat or a wrong order shows up in the ids it collects. The list tests set
 * the time of each like by advancing the service's clock, while the last test calls the time
 * functions directly.
 */
#include "catalog_support.hpp"
#include "core/url.hpp"

namespace velko::test {
namespace {

// Walks every page of a liked or saved list; returns the ids in order.
std::vector<std::string> walk(Client& client, const std::string& path, int limit, int* pages = nullptr) {
  std::vector<std::string> ids;
  std::string cursor;
  // Ends the walk after 19 pages should hasMore stay true, so a test list must fit into that many.
  for (int page = 1; page < 20; ++page) {
    auto target = path + "?type=songs&limit=" + std::to_string(limit);
    if (!cursor.empty()) target += "&cursorCreatedAt=" + percentEncode(cursor);
    auto reply = client.get(target);
    EXPECT_EQ(reply.status(), 200) << reply.response.body;
    if (reply.status() != 200) break;
    for (const auto& song : reply.result()["songs"]) ids.push_back(song["id"]);
    const auto& pagination = reply.json["metadata"]["pagination"];
    // Holds the number of the last page that answered 200; it stays untouched when the first
    // request fails.
    if (pages) *pages = page;
    if (!pagination["hasMore"].get<bool>()) {
      EXPECT_TRUE(pagination["nextCursor"].is_null());
      break;
    }
    // The cursor is JSON whose cursorCreatedAt the client sends back.
    cursor = Json::parse(pagination["nextCursor"].get<std::string>())["cursorCreatedAt"].get<std::string>();
  }
  return ids;
}

TEST(LikedSongs, PagesNewestFirstWithoutGapsOrRepeats) {
  CatalogFixture f;
  const std::vector<std::string> order = {"trk_low_tide", "trk_night_bus", "trk_glass_garden", "trk_salt_air",
                                          "trk_paper_moons"};
  for (std::size_t i = 0; i < order.size(); ++i) {
    // At i = 2 the clock stands still, so trk_glass_garden is liked at the same clock time as
    // trk_night_bus. With a limit of 1 a page ends between the two, and a cursor made of time
    // alone would skip one if their stored times were equal.
    if (i != 2) f.service.advance(1000);  // two likes in the same millisecond
    f.alice.post("/api/music/velko/songs/" + order[i] + "/like");
  }
  const std::vector<std::string> newestFirst(order.rbegin(), order.rend());
  struct Case {
    int limit;
    int pages;
  };
  // Five songs by two make pages of 2, 2 and 1. A limit of 5 fills one page exactly, and hasMore
  // has to be false there instead of leading to an empty second page.
  for (const auto& c : {Case{2, 3}, Case{1, 5}, Case{5, 1}, Case{30, 1}}) {
    SCOPED_TRACE(c.limit);
    int pages = 0;
    EXPECT_EQ(walk(f.alice, "/api/music/me/liked", c.limit, &pages), newestFirst);
    EXPECT_EQ(pages, c.pages);
  }
  auto first = f.alice.get("/api/music/me/liked?type=songs&limit=1");
  EXPECT_FALSE(first.result()["songs"][0]["liked_at"].get<std::string>().empty());
  EXPECT_EQ(first.result()["songs"][0]["source"], "velko");
  // Another listener's likes and the saved list are separate.
  EXPECT_TRUE(walk(f.bob, "/api/music/me/liked", 10).empty());
  EXPECT_TRUE(walk(f.alice, "/api/music/me/saved", 10).empty());
  f.alice.post("/api/music/velko/songs/trk_neon_rain/save");
  EXPECT_EQ(walk(f.alice, "/api/music/me/saved", 10), (std::vector<std::string>{"trk_neon_rain"}));
}

TEST(LikedSongs, RefusesBadQueriesAndStrangers) {
  CatalogFixture f;
  // The last cursor has the right form but names a day that February lacks. Limits are refused on
  // either side of the range, at 0 and 51.
  const char* bad[] = {"type=albums",
                       "limit=0",
                       "limit=51",
                       "limit=x",
                       "cursorCreatedAt=yesterday",
                       "cursorCreatedAt=2026-02-31T00:00:00.000Z"};
  for (const char* path : {"/api/music/me/liked", "/api/music/me/saved"}) {
    for (const char* query : bad) {
      SCOPED_TRACE(std::string(path) + "?" + query);
      auto reply = f.alice.get(std::string(path) + "?" + query);
      EXPECT_EQ(reply.status(), 400);
      EXPECT_EQ(reply.code(), "VALIDATION_FAILED");
    }
    // These requests carry no query, so the refusal depends on who asks.
    EXPECT_EQ(f.anonymous.get(path).status(), 401);
    EXPECT_EQ(f.pending.get(path).status(), 403);
  }
}

TEST(TimeText, ReadsOnlyTheFormTheServiceWrites) {
  const std::int64_t at = 1780000000123;
  EXPECT_EQ(parseIsoUtc(isoUtc(at)), at);
  // The fraction may be left out when reading, though isoUtc's milliseconds must survive the round
  // trip above.
  EXPECT_EQ(parseIsoUtc("2026-01-01T00:00:00Z"), 1767225600000);
  for (const char* text :
       {"", "2026-01-01", "2026-13-01T00:00:00.000Z", "2026-02-30T00:00:00.000Z", "2026-01-01T00:00:00.000",
        "2026-01-01T00:00:00.000Z junk", " 2026-01-01T00:00:00Z"})
    EXPECT_FALSE(parseIsoUtc(text).has_value()) << text;
}

}  // namespace
}  // namespace velko::test
