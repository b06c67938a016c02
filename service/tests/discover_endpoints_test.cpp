/*
 * Checks the Discover page as different viewers see it: which rails are filled, in what order, and
 * what is left out for whom. The first test signs in to the full demo data, while the others act
 * through DiscoveryFixture's listeners. Those tests change likes, saves, blocks or the clock
 * between requests and compare the rails before and after, or between two viewers. The order of
 * the actions therefore matters within a test, and each test builds its own service.
 */
#include "discovery_support.hpp"

namespace velko::test {
namespace {

TEST(DiscoverHome, FillsEveryRailFromTheCatalogue) {
  TestService service;
  seedDemo(service.app());
  Client demo(service);
  ASSERT_EQ(demo.logIn("demo@velko.local", service.app().settings().demoPassword).status(), 200);
  auto reply = demo.get("/api/discover?sectionLimit=10");
  ASSERT_EQ(reply.status(), 200) << reply.response.body;
  const auto& sections = reply.result()["sections"];
  for (const char* rail :
       {"forYou", "trendingVelkoTracks", "newVelkoReleases", "featuredPlaylists", "popularProfiles"}) {
    // Puts the rail's name into a failure message, since the same checks run for five rails.
    SCOPED_TRACE(rail);
    ASSERT_TRUE(sections[rail].is_array());
    EXPECT_FALSE(sections[rail].empty());
    EXPECT_LE(sections[rail].size(), 10u);
  }
  const auto& spotlight = sections["artistSpotlight"];
  EXPECT_EQ(spotlight["name"], "Marisol Vega");
  EXPECT_EQ(spotlight["link"], "http://127.0.0.1:8787/u/marisol");
  // The image address is handed out with its "{w}" part still unfilled.
  EXPECT_NE(spotlight["image_url"].get<std::string>().find("{w}"), std::string::npos);

  // Newest releases first; playlists carry their owner and count; creators own tracks.
  EXPECT_EQ(sections["newVelkoReleases"][0]["id"], "trk_open_water");
  // This loop would pass on an empty list; the rail check above is what requires playlists to be
  // there.
  for (const auto& playlist : sections["featuredPlaylists"]) {
    EXPECT_TRUE(playlist["owner"]["username"].is_string());
    EXPECT_GT(playlist["track_count"].get<int>(), 0);
  }
  // The demo listener owns a track of their own too, liked by nobody yet.
  EXPECT_EQ(fieldOf(sections["popularProfiles"], "username"),
            (std::vector<std::string>{"marisol", "northline", "keplerbay", "demo"}));
}

TEST(DiscoverHome, ForYouLeavesOutWhatTheListenerLikedAndTrendingFollowsRecentActivity) {
  DiscoveryFixture f;
  f.alice.post("/api/music/velko/songs/trk_low_tide/like");
  const auto forYou = fieldOf(f.alice.get("/api/discover").result()["sections"]["forYou"], "id");
  EXPECT_EQ(std::count(forYou.begin(), forYou.end(), "trk_low_tide"), 0);
  // The control case: a viewer who liked nothing still gets the track, so its absence for Alice
  // comes from her like.
  const auto anyone = fieldOf(f.anonymous.get("/api/discover").result()["sections"]["forYou"], "id");
  EXPECT_EQ(std::count(anyone.begin(), anyone.end(), "trk_low_tide"), 1);

  // One save is enough to reach the top, ahead of the track Alice liked earlier in this test.
  f.bob.post("/api/music/velko/songs/trk_quiet_engines/save");
  EXPECT_EQ(f.bob.get("/api/discover").result()["sections"]["trendingVelkoTracks"][0]["id"],
            "trk_quiet_engines");
  // Fifteen days later the save is outside the window and no longer lifts the track above the
  // one that was liked just now.
  f.service.advance(15LL * 24 * 3600 * 1000);
  // Must come after the clock has moved, so that this like is recent while the save is fifteen
  // days old.
  f.alice.post("/api/music/velko/songs/trk_paper_moons/like");
  EXPECT_EQ(f.bob.get("/api/discover").result()["sections"]["trendingVelkoTracks"][0]["id"],
            "trk_paper_moons");
}

// Discover's popular creators leave out anyone with a block between them and the viewer, either way.
TEST(DiscoverHome, PopularProfilesLeaveOutABlockEitherWay) {
  // A fresh fixture for each direction keeps the first block from hiding the creator in the second
  // pass.
  for (const bool viewerBlocks : {true, false}) {
    SCOPED_TRACE(viewerBlocks ? "alice blocked the creator" : "the creator blocked alice");
    DiscoveryFixture f;
    auto& app = f.service.app();
    const auto creators = fieldOf(f.alice.get("/api/discover").result()["sections"]["popularProfiles"], "id");
    // Fatal because front() on an empty vector is undefined.
    ASSERT_FALSE(creators.empty());
    const auto creator = creators.front();
    if (viewerBlocks)
      app.social.block(f.aliceId, creator, f.service.now());
    else
      app.social.block(creator, f.aliceId, f.service.now());
    const auto seen = fieldOf(f.alice.get("/api/discover").result()["sections"]["popularProfiles"], "id");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), creator), 0);
    const auto others = fieldOf(f.bob.get("/api/discover").result()["sections"]["popularProfiles"], "id");
    // Bob has no part in the block, so his list must equal the one taken before it, order
    // included.
    EXPECT_EQ(others, creators);
  }
}

TEST(DiscoverHome, RefusesASectionLimitOutOfRange) {
  DiscoveryFixture f;
  // 0 and 51 are refused as numbers and "ten" as text that is not one; the limit of 2 below is
  // honoured exactly.
  for (const char* limit : {"0", "51", "ten"}) {
    SCOPED_TRACE(limit);
    EXPECT_EQ(f.alice.get(std::string("/api/discover?sectionLimit=") + limit).status(), 400);
  }
  EXPECT_EQ(f.alice.get("/api/discover?sectionLimit=2").result()["sections"]["forYou"].size(), 2u);
}

}  // namespace
}  // namespace velko::test
