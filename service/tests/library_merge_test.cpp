/*
 * Likes and saves songs from the service's own catalogue and from Apple Music, then checks that
 * both kinds share one list ordered by the time of the mark. pageThrough asks for one song per
 * page, so every page boundary falls between two marks, and two marks with equal times would lose
 * a song. Single fields are then read from an unpaged reply.
 */
#include "discovery_support.hpp"

namespace velko::test {
namespace {

// Pages through a liked or saved list one song at a time, as the client does with cursorCreatedAt.
std::vector<std::string> pageThrough(Client& client, const std::string& path) {
  std::vector<std::string> ids;
  std::string cursor;
  // Stops after 50 requests if hasMore never turns false.
  for (int guard = 0; guard < 50; ++guard) {
    std::string target = path + "?type=songs&limit=1";
    // cursor keeps the whole JSON text of nextCursor; only the time inside it goes into the query,
    // so paging has nothing else to tell two songs apart.
    if (!cursor.empty())
      target += "&cursorCreatedAt=" + Json::parse(cursor)["cursorCreatedAt"].get<std::string>();
    auto reply = client.get(target);
    EXPECT_EQ(reply.status(), 200) << reply.response.body;
    for (const auto& song : reply.result()["songs"]) ids.push_back(song["id"]);
    const auto& pagination = reply.json["metadata"]["pagination"];
    if (!pagination["hasMore"].get<bool>()) break;
    cursor = pagination["nextCursor"];
  }
  return ids;
}

TEST(LikedAndSavedSongs, HoldBothCataloguesNewestFirstAndPageByTimeAlone) {
  DiscoveryFixture f;
  // Marks made within the same millisecond still get distinct times across both catalogues.
  const char* steps[] = {
      "/api/music/velko/songs/trk_low_tide/like",  "/api/music/songs/cat_song_1440000101/like",
      "/api/music/velko/songs/trk_night_bus/like", "/api/music/songs/cat_song_1440000201/like",
      "/api/music/songs/cat_song_1440000102/save", "/api/music/velko/songs/trk_salt_air/save"};
  // Stops at the first mark that fails, since the lists below depend on all six.
  for (const char* step : steps) ASSERT_EQ(f.alice.post(step).status(), 200) << step;

  EXPECT_EQ(pageThrough(f.alice, "/api/music/me/liked"),
            (std::vector<std::string>{"cat_song_1440000201", "trk_night_bus", "cat_song_1440000101",
                                      "trk_low_tide"}));
  EXPECT_EQ(pageThrough(f.alice, "/api/music/me/saved"),
            (std::vector<std::string>{"trk_salt_air", "cat_song_1440000102"}));

  const auto songs = f.alice.get("/api/music/me/liked?type=songs").result()["songs"];
  EXPECT_EQ(songs[0]["source"], "apple_music");
  // The id without its cat_song_ prefix: cat_song_1440000201 becomes 1440000201.
  EXPECT_EQ(songs[0]["source_id"], "1440000201");
  EXPECT_EQ(songs[0]["artist_name"], "The Harbour Choir");
  EXPECT_TRUE(songs[0]["liked_at"].is_string());
  EXPECT_EQ(songs[1]["source"], "velko");

  f.alice.post("/api/music/songs/cat_song_1440000201/unlike");
  EXPECT_EQ(pageThrough(f.alice, "/api/music/me/liked").size(), 3u);
  EXPECT_TRUE(f.bob.get("/api/music/me/liked?type=songs").result()["songs"].empty());
}

}  // namespace
}  // namespace velko::test
