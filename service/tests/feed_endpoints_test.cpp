/*
 * Drives the home feed, the impression counter and the lists of posts and reposts through several
 * listeners' clients, then walks the seeded demo feed. Posts are mostly published straight through
 * the fixture, and the replies are compared with the ids it handed back. Paging works by passing
 * each reply's nextCursor into the next request until it is null. The clock, likes, reposts and
 * privacy are changed between requests, so the steps of a test cannot be reordered freely.
 */
#include <set>

#include "post_support.hpp"

namespace velko::test {
namespace {

// A cursor that is not a string asks for the first page, so a fresh Json starts a walk. The small
// default limit makes a handful of posts span several pages.
Reply feedPage(Client& client, const Json& cursor, int limit = 3) {
  std::string target = "/api/feed/home?limit=" + std::to_string(limit);
  if (cursor.is_string()) target += "&cursor=" + cursor.get<std::string>();
  return client.get(target);
}

TEST(FeedHome, PagesNewestFirstWithoutSkippingOrRepeatingWhilePostsArrive) {
  PostFixture f;
  std::vector<std::string> published;
  // Carol writes the posts with even i and bob those with odd i, four and three, so the pages mix
  // two authors. At three a page they come as 3, 3 and 1.
  for (int i = 0; i < 7; ++i) published.push_back(f.publish(i % 2 ? f.bobId : f.carolId).id);

  std::vector<std::string> seen;
  Json cursor;
  // Three pages are enough. The bound of five ends the loop if the cursors should never run out.
  for (int page = 0; page < 5; ++page) {
    auto reply = feedPage(f.alice, cursor);
    ASSERT_EQ(reply.status(), 200) << reply.response.body;
    for (const auto& item : reply.result()["items"]) {
      EXPECT_EQ(item["type"], "post");
      // The whole object is compared, so an extra or missing viewer field fails as well as a wrong
      // value.
      EXPECT_EQ(item["viewer"], (Json{{"isLiked", false}, {"isReposted", false}}));
      seen.push_back(item["post"]["id"]);
    }
    const auto& pagination = reply.json["metadata"]["pagination"];
    // A post published between two pages sorts before the first page: it moves nothing.
    if (page == 0) f.publish(f.bobId);
    // The last page has to say so twice: hasMore is false and nextCursor is null.
    if (!pagination["hasMore"].get<bool>()) {
      EXPECT_TRUE(pagination["nextCursor"].is_null());
      break;
    }
    cursor = pagination["nextCursor"];
  }
  // The post published during the walk is not in this list, so the comparison fails if it turns
  // up, just as it does for a skipped or repeated post.
  const std::vector<std::string> newestFirst(published.rbegin(), published.rend());
  EXPECT_EQ(seen, newestFirst);
}

TEST(FeedHome, HidesPrivateAuthorsFromOthersAndShowsANewListenerEveryoneElse) {
  PostFixture f;
  const auto open = f.publish(f.bobId);
  const auto hidden = f.publish(f.carolId);
  // The account turns private after its post went out, so visibility has to be decided when the
  // feed is read. Alice loses the post, while carol still sees her own.
  f.makePrivate(f.carolId);
  auto forAlice = feedPage(f.alice, nullptr, 10);
  EXPECT_EQ(postIds(forAlice.result()["items"], true), std::vector<std::string>{open.id});
  auto forCarol = feedPage(f.carol, nullptr, 10);
  EXPECT_EQ(postIds(forCarol.result()["items"], true), (std::vector<std::string>{hidden.id, open.id}));
}

TEST(FeedHome, RefusesCursorsItDidNotMakeAndBadLimits) {
  PostFixture f;
  // A cursor the service cannot read is answered with 400. Falling back to the first page would
  // make a client repeat posts without noticing.
  for (const auto* target : {"/api/feed/home?cursor=abc", "/api/feed/home?cursor=ps:x:y", "/api/feed/home?limit=0",
                             "/api/feed/home?limit=many"}) {
    SCOPED_TRACE(target);
    EXPECT_EQ(f.alice.get(target).status(), 400);
  }
  EXPECT_EQ(f.anonymous.get("/api/feed/home").status(), 401);
}

TEST(FeedImpression, CountsEachShowingPerListenerAndPost) {
  PostFixture f;
  const auto post = f.publish(f.carolId);
  const Json body{{"entityType", "post"}, {"entityId", post.id}};
  // The reply carries the count for this listener and this post: alice gets 1, then 2, and bob
  // starts again at 1. The stored count for alice is still 2 after bob's showing.
  EXPECT_EQ(f.alice.post("/api/feed/impression", body).result()["impressions"], 1);
  EXPECT_EQ(f.alice.post("/api/feed/impression", body).result()["impressions"], 2);
  EXPECT_EQ(f.bob.post("/api/feed/impression", body).result()["impressions"], 1);
  EXPECT_EQ(f.service.app().posts.impressionCount(f.aliceId, post.id), 2);

  // A type other than post and a missing id are bad requests, 400, while a well-formed request for
  // an unknown post is 404.
  EXPECT_EQ(f.alice.post("/api/feed/impression", Json{{"entityType", "track"}, {"entityId", post.id}}).status(), 400);
  EXPECT_EQ(f.alice.post("/api/feed/impression", Json{{"entityType", "post"}, {"entityId", "pst_x"}}).status(), 404);
  EXPECT_EQ(f.alice.post("/api/feed/impression", Json{{"entityType", "post"}}).status(), 400);
}

TEST(PostLists, OwnAndOthersPostsCarryTheirViewer) {
  PostFixture f;
  const auto older = f.publish(f.carolId);
  const auto newer = f.publish(f.carolId);
  f.publish(f.bobId);
  // Only alice likes the older post, which lets the last page below show that the viewer fields
  // describe the one who asks.
  f.alice.post("/api/posts/" + older.id + "/like");

  auto mine = f.carol.get("/api/me/posts");
  ASSERT_EQ(mine.status(), 200) << mine.response.body;
  EXPECT_EQ(postIds(mine.result()["posts"], false), (std::vector<std::string>{newer.id, older.id}));

  // Carol has two posts, so a limit of 1 forces a second page and a cursor for it.
  auto theirs = f.alice.get("/api/users/carol/posts?limit=1");
  ASSERT_EQ(theirs.status(), 200);
  EXPECT_EQ(postIds(theirs.result()["posts"], false), std::vector<std::string>{newer.id});
  const auto cursor = theirs.json["metadata"]["pagination"]["nextCursor"].get<std::string>();
  auto rest = f.alice.get("/api/users/carol/posts?limit=1&cursor=" + cursor);
  ASSERT_EQ(rest.result()["posts"].size(), 1u);
  EXPECT_EQ(rest.result()["posts"][0]["id"], older.id);
  EXPECT_EQ(rest.result()["posts"][0]["viewer"]["isLiked"], true);
  EXPECT_EQ(f.alice.get("/api/users/nobody/posts").status(), 404);
}

TEST(PostLists, RepostsNewestRepostFirstAndPrivateListsOnlyForTheirOwner) {
  PostFixture f;
  const auto first = f.publish(f.bobId);
  const auto second = f.publish(f.bobId);
  f.carol.post("/api/posts/" + second.id + "/repost");
  // Moving the clock gives the two reposts different times. The older post is reposted last, so
  // ordering by repost time gives first, second, while ordering by the age of the posts would give
  // the reverse.
  f.service.advance(5);
  f.carol.post("/api/posts/" + first.id + "/repost");

  auto reposts = f.alice.get("/api/users/carol/reposts");
  ASSERT_EQ(reposts.status(), 200) << reposts.response.body;
  EXPECT_EQ(postIds(reposts.result()["posts"], true), (std::vector<std::string>{first.id, second.id}));
  // The viewer is the one who asks, not the owner of the list: alice gets false for a post that
  // carol reposted, and carol gets true for the same entry.
  EXPECT_EQ(reposts.result()["posts"][0]["viewer"]["isReposted"], false);
  EXPECT_EQ(f.carol.get("/api/me/reposts").result()["posts"][0]["viewer"]["isReposted"], true);

  // The privacy change comes last because alice has to read the reposts before it. Afterwards both
  // lists answer her with 403, and carol still gets her own.
  f.makePrivate(f.carolId);
  for (const auto* list : {"/api/users/carol/posts", "/api/users/carol/reposts"}) {
    SCOPED_TRACE(list);
    auto refused = f.alice.get(list);
    EXPECT_EQ(refused.status(), 403);
    EXPECT_EQ(refused.json["error"]["message"], "This account is private.");
    EXPECT_EQ(f.carol.get(list).status(), 200);
  }
}

TEST(PostSeed, TheDemoFeedHoldsEveryShapeOfPost) {
  PostFixture f;
  seedAccounts(f.service.app());
  seedAppleCatalog(f.service.app());
  // The count of the first run is kept. The second run's result is ignored, because the total from
  // the walk below would exceed this one if posts had been added again.
  const int seeded = seedPosts(f.service.app());
  ASSERT_GE(seeded, 40);
  seedPosts(f.service.app());  // a second start adds nothing

  std::set<std::string> kinds;
  bool musicWithPreview = false, imageWithSong = false, spotifyTrack = false, catalogueTrack = false,
       songInContent = false;
  Json cursor;
  int total = 0;
  do {
    auto reply = feedPage(f.alice, cursor, 20);
    // Stopping at once matters here: a failed page brings no new cursor to carry the walk on.
    ASSERT_EQ(reply.status(), 200) << reply.response.body;
    for (const auto& item : reply.result()["items"]) {
      const auto& post = item["post"];
      ++total;
      kinds.insert(post["kind"].get<std::string>());
      const auto& velko = post["velko_track"];
      // is_object() guards the lookup that follows, since velko_track may be null on a post
      // without such a song.
      if (post["kind"] == "pmo" && velko.is_object() && velko["music_url"].is_string()) musicWithPreview = true;
      if (post["kind"] == "image" && velko.is_object() && !post["content"]["media"].empty()) imageWithSong = true;
      if (post["track"].is_object() && post["track"]["source"] == "spotify") spotifyTrack = true;
      if (post["track"].is_object() && post["track"]["source"] == "apple_music") catalogueTrack = true;
      // The song can also sit inside the content, apart from the velko_track at the top of the
      // post, so both places are looked at.
      if (post["content"].contains("velko_track")) songInContent = true;
    }
    cursor = reply.json["metadata"]["pagination"]["nextCursor"];
  } while (cursor.is_string());
  EXPECT_EQ(total, seeded);
  // These three kinds must be present, but others are allowed beside them.
  EXPECT_TRUE(kinds.count("pmo") && kinds.count("image") && kinds.count("track"));
  EXPECT_TRUE(musicWithPreview);
  EXPECT_TRUE(imageWithSong);
  EXPECT_TRUE(spotifyTrack);
  EXPECT_TRUE(catalogueTrack);
  EXPECT_TRUE(songInContent);
}

}  // namespace
}  // namespace velko::test
