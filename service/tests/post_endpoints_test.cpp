/*
 * Exercises the endpoints of a single post: its detail, likes and reposts, shares, deletion and
 * the lists of who marked it. Posts are put into the store by the fixture or by hand, then
 * requests from several signed-in clients act on them. Results are read from the JSON answers and,
 * where a refusal or a deletion must leave the right state behind, from the post store too. The
 * order of requests matters in most tests, since counts and pages build on the earlier steps.
 */
#include "api/post_records.hpp"
#include "post_support.hpp"

namespace velko::test {
namespace {

const std::string kPosts = "/api/posts/";

TEST(PostDetail, CarriesTheRecordItsAttachmentsAndTheViewersMarks) {
  PostFixture f;
  PostRecord post;
  post.id = "pst_music";
  post.ownerId = "usr_artist_marisol";
  post.kind = "image";
  post.caption = "listen";
  post.templateName = "pmo";
  // Media is stored as JSON text with storage keys; the detail answers each entry with a full URL
  // in place of its key.
  post.mediaJson = R"([{"kind":"video","key":"clips/a.webm"},{"kind":"image","key":"pics/b.svg"}])";
  post.velkoTrackId = "trk_salt_air";
  post.createdAt = f.service.now();
  f.service.app().posts.insert(post);
  // Bob likes the post and Alice does not, so the same post must answer like_count 1 to her with
  // isLiked false, and isLiked true to him.
  f.bob.post(kPosts + "pst_music/like");

  auto reply = f.alice.get(kPosts + "pst_music");
  ASSERT_EQ(reply.status(), 200) << reply.response.body;
  const auto& record = reply.result()["post"];
  EXPECT_EQ(record["id"], "pst_music");
  EXPECT_EQ(record["owner_id"], "usr_artist_marisol");
  EXPECT_EQ(record["owner"]["username"], "marisol");
  EXPECT_EQ(record["content"]["caption"], "listen");
  EXPECT_EQ(record["content"]["template"]["name"], "pmo");
  ASSERT_EQ(record["content"]["media"].size(), 2u);
  EXPECT_EQ(record["content"]["media"][0],
            (Json{{"kind", "video"}, {"url", "http://127.0.0.1:8787/media/clips/a.webm"}}));
  EXPECT_EQ(record["velko_track"]["music_url"], "http://127.0.0.1:8787/media/demo/audio/salt-air.ogg");
  EXPECT_EQ(record["velko_track"]["owner_username"], "marisol");
  EXPECT_EQ(record["like_count"], 1);
  EXPECT_EQ(record["repost_count"], 0);
  EXPECT_EQ(record["comment_count"], 0);
  EXPECT_EQ(reply.result()["viewer"], (Json{{"isLiked", false}, {"isReposted", false}}));
  EXPECT_EQ(f.bob.get(kPosts + "pst_music").result()["viewer"]["isLiked"], true);
}

TEST(PostDetail, AMissingPostAndAPrivateAuthorsPostAreNotFound) {
  PostFixture f;
  const auto hidden = f.publish(f.carolId);
  f.makePrivate(f.carolId);
  // Both ids get the same status and message, so the answer doesn't reveal that the private post
  // exists.
  for (const auto& id : {std::string("pst_nothing"), hidden.id}) {
    SCOPED_TRACE(id);
    auto reply = f.alice.get(kPosts + id);
    EXPECT_EQ(reply.status(), 404);
    EXPECT_EQ(reply.json["error"]["message"], "Post not found.");
  }
  EXPECT_EQ(f.carol.get(kPosts + hidden.id).status(), 200);
  // A signed-out caller gets a 401 here, not the 404 that a signed-in stranger gets.
  EXPECT_EQ(f.anonymous.get(kPosts + hidden.id).status(), 401);
}

TEST(PostMarks, LikeAndRepostAreIdempotentAndCountsNeverGoBelowZero) {
  PostFixture f;
  const auto post = f.publish(f.carolId);
  struct Case {
    const char* on;
    const char* off;
    const char* count;
    const char* flag;
  };
  for (const auto& c : {Case{"like", "unlike", "like_count", "isLiked"},
                        Case{"repost", "unrepost", "repost_count", "isReposted"}}) {
    SCOPED_TRACE(c.on);
    // Taking off a mark that was never set answers 0, not -1.
    EXPECT_EQ(f.alice.post(kPosts + post.id + "/" + c.off).result()[c.count], 0);
    EXPECT_EQ(f.alice.post(kPosts + post.id + "/" + c.on).result()[c.count], 1);
    // The count is one per listener: Alice's second press leaves it at 1, and Bob's first takes it
    // to 2.
    auto again = f.alice.post(kPosts + post.id + "/" + c.on);
    EXPECT_EQ(again.result()[c.count], 1);
    EXPECT_EQ(again.result()[c.flag], true);
    EXPECT_EQ(f.bob.post(kPosts + post.id + "/" + c.on).result()[c.count], 2);
    EXPECT_EQ(f.alice.get(kPosts + post.id).result()["post"][c.count], 2);
    EXPECT_EQ(f.alice.post(kPosts + post.id + "/" + c.off).result()[c.count], 1);
    // Alice has no mark left to remove, so Bob's still counts and the answer stays 1.
    EXPECT_EQ(f.alice.post(kPosts + post.id + "/" + c.off).result()[c.count], 1);
    EXPECT_EQ(f.alice.get(kPosts + post.id).result()["viewer"][c.flag], false);
  }
  EXPECT_EQ(f.alice.post(kPosts + "pst_gone/like").status(), 404);
}

TEST(PostDelete, OnlyTheAuthorDeletesAndASecondDeleteFindsNothing) {
  PostFixture f;
  const auto post = f.publish(f.carolId);
  // Gives the deletion a mark to clear; without it the count of 0 checked below would prove
  // nothing.
  f.alice.post(kPosts + post.id + "/like");

  auto refused = f.alice.post(kPosts + post.id + "/delete");
  EXPECT_EQ(refused.status(), 403);
  EXPECT_EQ(refused.json["error"]["message"], "Only the author can delete this post.");
  // The refused request must leave the post in place, which the author's own delete below also
  // relies on.
  EXPECT_TRUE(f.service.app().posts.find(post.id));

  auto deleted = f.carol.post(kPosts + post.id + "/delete");
  ASSERT_EQ(deleted.status(), 200) << deleted.response.body;
  EXPECT_FALSE(f.service.app().posts.find(post.id));
  EXPECT_EQ(f.service.app().posts.markCount(PostMark::Like, post.id), 0);
  EXPECT_EQ(f.carol.post(kPosts + post.id + "/delete").status(), 404);
  EXPECT_EQ(f.carol.get(kPosts + post.id).status(), 404);
}

TEST(PostShare, CountsEveryShare) {
  PostFixture f;
  const auto post = f.publish(f.carolId);
  // Unlike likes, a share has no opposite request here, and the count is a running total.
  EXPECT_EQ(f.alice.post(kPosts + post.id + "/share").result()["share_count"], 1);
  EXPECT_EQ(f.bob.post(kPosts + post.id + "/share").result()["share_count"], 2);
  EXPECT_EQ(f.alice.get(kPosts + post.id).result()["post"]["share_count"], 2);
}

TEST(PostMarkers, ListsWhoLikedNewestFirstPagedByTimeAndUser) {
  PostFixture f;
  const auto post = f.publish(f.carolId);
  f.alice.post(kPosts + post.id + "/like");
  // Spaces the likes 10 ms apart, so time alone decides the order: Carol, Bob, Alice.
  f.service.advance(10);
  f.bob.post(kPosts + post.id + "/like");
  f.service.advance(10);
  f.carol.post(kPosts + post.id + "/like");
  // Made after all the likes, to show that a repost doesn't move Alice up in the list of likes.
  f.alice.post(kPosts + post.id + "/repost");

  // Three likes with a limit of 2 give Carol and Bob on this page and leave Alice for the next
  // one.
  auto first = f.alice.get(kPosts + post.id + "/likes?limit=2");
  ASSERT_EQ(first.status(), 200) << first.response.body;
  EXPECT_EQ(first.json["success"], true);
  const auto& users = first.result()["users"];
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[0]["username"], "carol");
  EXPECT_EQ(users[1]["username"], "bob");
  EXPECT_TRUE(users[0].contains("display_name"));
  EXPECT_TRUE(users[0].contains("avatar_url"));
  const auto& pagination = first.json["metadata"]["pagination"];
  EXPECT_EQ(pagination["hasMore"], true);
  // nextCursor is a string that itself holds JSON, so it needs a second parse. It names the last
  // user shown, Bob, and the page after it starts past him.
  const auto next = Json::parse(pagination["nextCursor"].get<std::string>());
  EXPECT_EQ(next["cursorUserId"], f.bobId);

  // Both cursor parts are sent back together, the time exactly as the string received.
  auto second = f.alice.get(kPosts + post.id + "/likes?limit=2&cursorCreatedAt=" +
                            next["cursorCreatedAt"].get<std::string>() + "&cursorUserId=" + f.bobId);
  ASSERT_EQ(second.status(), 200) << second.response.body;
  ASSERT_EQ(second.result()["users"].size(), 1u);
  EXPECT_EQ(second.result()["users"][0]["username"], "alice");
  EXPECT_EQ(second.json["metadata"]["pagination"]["hasMore"], false);

  auto reposts = f.bob.get(kPosts + post.id + "/reposts");
  ASSERT_EQ(reposts.result()["users"].size(), 1u);
  EXPECT_EQ(reposts.result()["users"][0]["username"], "alice");

  // A time that can't be read and a user without a time are bad requests; neither falls back to
  // the first page.
  EXPECT_EQ(f.alice.get(kPosts + post.id + "/likes?cursorCreatedAt=yesterday&cursorUserId=x").status(), 400);
  EXPECT_EQ(f.alice.get(kPosts + post.id + "/likes?cursorUserId=x").status(), 400);
}

TEST(PostAccess, ActionsNeedAVerifiedListener) {
  PostFixture f;
  const auto post = f.publish(f.carolId);
  EXPECT_EQ(f.anonymous.post(kPosts + post.id + "/like").status(), 401);
  // The signed-up but unverified client is known, hence 403 where the signed-out one gets 401.
  EXPECT_EQ(f.pending.post(kPosts + post.id + "/like").status(), 403);
  EXPECT_EQ(f.service.app().posts.markCount(PostMark::Like, post.id), 0);
}

}  // namespace
}  // namespace velko::test
