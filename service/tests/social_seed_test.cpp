/*
 * Seeds the demo data into a test service and reads it back through the API as two of the seeded
 * users. The demo account sees a private profile from outside, then the private account sees its
 * requests from inside, and the remaining checks cover songs, badges and a discography.
 */
#include "seed.hpp"
#include "test_support.hpp"

namespace velko::test {
namespace {

TEST(SocialSeed, ThePrivateListenerHoldsRequestsAndProfilesCarryBadgesAndSongs) {
  TestService service;
  seedDemo(service.app());
  // Zero is only possible if seedDemo has already stored these edges.
  const int again = seedSocialGraph(service.app());
  EXPECT_EQ(again, 0);  // a second run adds no edge

  const auto& password = service.app().settings().demoPassword;
  Client demo(service);
  ASSERT_EQ(demo.logIn("demo@velko.local", password).status(), 200);
  auto ivy = demo.get("/api/users/quietivy");
  ASSERT_EQ(ivy.status(), 200) << ivy.response.body;
  EXPECT_TRUE(ivy.result()["user"]["is_private"].get<bool>());
  EXPECT_TRUE(ivy.result()["viewer"]["outgoingFollowRequest"].get<bool>());
  // The profile itself answers 200 above, but a pending request doesn't open the follower list.
  EXPECT_EQ(demo.get("/api/users/quietivy/followers").status(), 403);

  Client quietivy(service);
  ASSERT_EQ(quietivy.logIn("quietivy@velko.local", password).status(), 200);
  EXPECT_EQ(quietivy.get("/api/me/follow_requests").result()["followRequests"].size(), 2u);

  const auto me = demo.get("/api/me").result()["user"];
  EXPECT_EQ(me["profile_song"]["id"], "trk_low_tide");
  EXPECT_EQ(me["badges"].size(), 2u);
  EXPECT_GE(me["followers_count"].get<int>(), 3);
  const auto lena = demo.get("/api/users/lena").result()["user"];
  EXPECT_EQ(lena["profile_song"]["source"], "apple_music");
  EXPECT_EQ(demo.get("/api/users/djmika").result()["user"]["profile_type"], "dj");
  auto marisol = demo.get("/api/users/marisol/discography?type=all");
  ASSERT_EQ(marisol.status(), 200);
  EXPECT_EQ(marisol.result()["latest_release"]["id"], "rel_tidal_lines");
}

}  // namespace
}  // namespace velko::test
