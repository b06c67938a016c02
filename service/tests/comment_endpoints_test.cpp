/*
 * Runs the comment endpoints of a track through several clients at once: listing, paging, replies,
 * likes, deletion and refused input. Each test posts its comments through CommentFixture, keeps
 * the ids it gets back and compares them with what the endpoints list. Where a reply alone cannot
 * prove the effect, the test looks into the comment store or the database directly.
 */
#include "comment_support.hpp"

namespace velko::test {
namespace {

TEST(TrackComments, ListsPinnedFirstThenNewestWithTheCommentFields) {
  CommentFixture f;
  const auto older = f.post(f.alice, "first!");
  const auto newer = f.post(f.bob, "second");
  const auto pinned = f.post(f.alice, "pin me");
  // The clock moves between posting and pinning, so the check of created_at below also shows that
  // pinning leaves the creation time alone.
  f.service.advance(1000);
  ASSERT_EQ(f.owner.post(CommentFixture::action(older, "pin")).status(), 200);

  auto list = f.alice.get(CommentFixture::comments());
  ASSERT_EQ(list.status(), 200) << list.response.body;
  // The comment that gets pinned is the oldest one, so only the pin can bring it to the front. The
  // one held in `pinned` is never pinned itself and leads the rest as the newest.
  EXPECT_EQ(CommentFixture::ids(list), (std::vector<std::string>{older, pinned, newer}));
  const auto& first = list.result()["comments"][0];
  EXPECT_EQ(first["content"]["kind"], "text");
  EXPECT_EQ(first["content"]["text"], "first!");
  EXPECT_EQ(first["owner"]["username"], "alice");
  EXPECT_EQ(first["is_pinned"], true);
  EXPECT_EQ(first["reply_count"], 0);
  // A top-level comment lacks the key altogether; it is not sent as null.
  EXPECT_FALSE(first.contains("parent_comment_id"));
  EXPECT_EQ(first["viewer"]["is_owner"], true);
  EXPECT_EQ(first["created_at"], isoUtc(kStartMs));
  EXPECT_EQ(list.json["metadata"]["pagination"]["hasMore"], false);
  // The viewer block depends on who reads: the same comment is alice's own but not bob's.
  EXPECT_EQ(f.bob.get(CommentFixture::comments()).result()["comments"][0]["viewer"]["is_owner"], false);
}

TEST(TrackComments, PagesByCursorWithoutSkippingOrRepeatingWhileCommentsArrive) {
  CommentFixture f;
  std::vector<std::string> made;
  // made[0] is the oldest. With a limit of 2, the five come back newest first as pages of 2, 2 and
  // 1.
  for (int i = 0; i < 5; ++i) made.push_back(f.post(f.alice, "comment " + std::to_string(i)));

  auto first = f.bob.get(CommentFixture::comments() + "?limit=2");
  ASSERT_EQ(first.status(), 200);
  EXPECT_EQ(CommentFixture::ids(first), (std::vector<std::string>{made[4], made[3]}));
  const auto& pagination = first.json["metadata"]["pagination"];
  ASSERT_EQ(pagination["hasMore"], true);
  const auto cursor = pagination["nextCursor"].get<std::string>();

  // Paging by offset would now slip by one and show made[3] again. The cursor continues after the
  // last comment seen, so the new one appears on none of the later pages.
  f.post(f.alice, "arrived meanwhile");
  auto second = f.bob.get(CommentFixture::comments() + "?limit=2&cursor=" + cursor);
  EXPECT_EQ(CommentFixture::ids(second), (std::vector<std::string>{made[2], made[1]}));
  auto third = f.bob.get(CommentFixture::comments() + "?limit=2&cursor=" +
                         second.json["metadata"]["pagination"]["nextCursor"].get<std::string>());
  EXPECT_EQ(CommentFixture::ids(third), (std::vector<std::string>{made[0]}));
  EXPECT_EQ(third.json["metadata"]["pagination"]["hasMore"], false);
  EXPECT_TRUE(third.json["metadata"]["pagination"]["nextCursor"].is_null());
}

TEST(TrackComments, ARepliesToAReplyIsFiledUnderTheTopLevelCommentAndNamesThePersonAnswered) {
  CommentFixture f;
  const auto top = f.post(f.alice, "top");
  const auto reply = f.post(f.bob, "reply", top);
  // The arguments after the text are the thread's parent and the comment being answered.
  const auto replyToReply = f.post(f.alice, "reply to reply", top, reply);

  auto replies = f.bob.get(CommentFixture::comments() + "/" + top + "/replies");
  ASSERT_EQ(replies.status(), 200) << replies.response.body;
  // Replies run oldest first, the other way round from the top-level list.
  EXPECT_EQ(CommentFixture::ids(replies), (std::vector<std::string>{reply, replyToReply}));
  const auto& answered = replies.result()["comments"][1];
  // Threads are one level deep: the parent is the top-level comment even though a reply was
  // answered. The person answered is kept separately in reply_to_user.
  EXPECT_EQ(answered["parent_comment_id"], top);
  EXPECT_EQ(answered["reply_to_user"]["username"], "bob");
  EXPECT_FALSE(replies.result()["comments"][0].contains("reply_to_user"));
  EXPECT_EQ(f.bob.get(CommentFixture::comments()).result()["comments"][0]["reply_count"], 2);
  // Replies count towards reply_count but do not show up in the track's own list.
  EXPECT_EQ(CommentFixture::ids(f.bob.get(CommentFixture::comments())), (std::vector<std::string>{top}));
  // Only a reply target given: the thread is still its top-level comment.
  const auto viaTarget = f.post(f.bob, "via target only", nullptr, replyToReply);
  EXPECT_EQ(f.service.app().comments.find(viaTarget)->parentId, top);
}

TEST(TrackComments, AReplyToATopLevelCommentWithItAsTargetNamesItsAuthor) {
  CommentFixture f;
  const auto top = f.post(f.alice, "top");
  // Parent and target are the same comment here. Giving the target is what makes the reply name
  // alice; the next test leaves it out and expects no name.
  const auto reply = f.post(f.bob, "answering alice", top, top);

  auto replies = f.owner.get(CommentFixture::comments() + "/" + top + "/replies");
  ASSERT_EQ(replies.status(), 200) << replies.response.body;
  ASSERT_EQ(CommentFixture::ids(replies), (std::vector<std::string>{reply}));
  EXPECT_EQ(replies.result()["comments"][0]["reply_to_user"]["username"], "alice");
  EXPECT_EQ(replies.result()["comments"][0]["parent_comment_id"], top);
}

TEST(TrackComments, AReplyWrittenIntoAThreadWithoutATargetNamesNobody) {
  CommentFixture f;
  const auto top = f.post(f.alice, "top");
  // Only the parent is given, so the reply belongs to the thread but answers nobody in particular.
  f.post(f.bob, "into the thread", top);

  auto replies = f.owner.get(CommentFixture::comments() + "/" + top + "/replies");
  ASSERT_EQ(replies.status(), 200) << replies.response.body;
  EXPECT_FALSE(replies.result()["comments"][0].contains("reply_to_user"));
}

TEST(TrackComments, LikesArePerListenerAndIdempotent) {
  CommentFixture f;
  const auto id = f.post(f.alice, "like me");
  EXPECT_EQ(f.bob.post(CommentFixture::action(id, "like")).result()["like_count"], 1);
  // A second like by the same listener succeeds and leaves the count at 1, so a repeated request
  // does no harm.
  EXPECT_EQ(f.bob.post(CommentFixture::action(id, "like")).result()["like_count"], 1);
  auto owner = f.owner.post(CommentFixture::action(id, "like"));
  EXPECT_EQ(owner.result()["like_count"], 2);
  EXPECT_EQ(owner.result()["is_liked"], true);
  auto unliked = f.bob.post(CommentFixture::action(id, "unlike"));
  EXPECT_EQ(unliked.result()["like_count"], 1);
  EXPECT_EQ(unliked.result()["is_liked"], false);
  // The reply is kept in a variable because `seen` refers into it.
  const auto ownerView = f.owner.get(CommentFixture::comments());
  const auto& seen = ownerView.result()["comments"][0];
  EXPECT_EQ(seen["like_count"], 1);
  EXPECT_EQ(seen["viewer"]["is_liked"], true);
  // Bob took his like back, so he sees false while the count still holds the owner's like.
  EXPECT_EQ(f.bob.get(CommentFixture::comments()).result()["comments"][0]["viewer"]["is_liked"], false);
}

TEST(TrackComments, DeletingATopLevelCommentRemovesItsRepliesAndLikes) {
  CommentFixture f;
  const auto top = f.post(f.alice, "top");
  const auto reply = f.post(f.bob, "reply", top, top);
  f.bob.post(CommentFixture::action(reply, "like"));
  // Answers the reply that is deleted next, yet has to outlive it, because both hang on the
  // top-level comment.
  const auto reply2 = f.post(f.alice, "reply 2", top, reply);

  ASSERT_EQ(f.bob.post(CommentFixture::action(reply, "delete")).status(), 200);
  // Deleting a reply takes only that reply away, so the count falls from 2 to 1.
  EXPECT_EQ(f.alice.get(CommentFixture::comments()).result()["comments"][0]["reply_count"], 1);
  ASSERT_EQ(f.alice.post(CommentFixture::action(top, "delete")).status(), 200);
  EXPECT_FALSE(f.service.app().comments.find(reply2));
  EXPECT_EQ(f.service.app().comments.count(), 0);
  // Likes of deleted comments are out of reach of the endpoints, so the rows are counted in the
  // table. The only like made here was on the first reply.
  auto countLikes = f.service.app().db().prepare("SELECT COUNT(*) FROM comment_likes");
  countLikes.step();
  EXPECT_EQ(countLikes.integer(0), 0);
}

TEST(TrackComments, RefusesBadInputWithTheEnvelopeAndStoresNothing) {
  CommentFixture f;
  const auto top = f.post(f.alice, "top");
  // Posted and deleted at once, to have an id that was once valid for the cases below.
  const auto deleted = f.post(f.alice, "soon gone");
  f.alice.post(CommentFixture::action(deleted, "delete"));
  // Taken after the deletion, so each refused request has to leave exactly this number.
  const int before = f.service.app().comments.count();
  struct Case {
    const char* name;
    Json body;
    int status;
  };
  const Case cases[] = {
      {"only spaces", Json{{"kind", "text"}, {"text", "   "}}, 400},
      {"only invisible characters", Json{{"kind", "text"}, {"text", "\u200B\u2060\uFEFF\u00A0\u3000"}}, 400},
      {"1001 characters", Json{{"kind", "text"}, {"text", std::string(1001, 'a')}}, 400},
      {"not text", Json{{"kind", "gif"}, {"text", "x"}}, 400},
      {"text not a string", Json{{"kind", "text"}, {"text", 5}}, 400},
      {"parent deleted meanwhile",
       Json{{"text", "x"}, {"parentCommentId", deleted}, {"replyToCommentId", nullptr}}, 404},
      {"reply target deleted meanwhile",
       Json{{"text", "x"}, {"parentCommentId", top}, {"replyToCommentId", deleted}}, 404},
      {"parent with a slash", Json{{"text", "x"}, {"parentCommentId", "a/b%2F"}}, 404},
  };
  // Bad text is answered with 400, a parent or target that cannot be found with 404. Every refusal
  // must also carry a readable message in the error envelope.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto reply = f.bob.post(CommentFixture::comments() + "/create", c.body);
    EXPECT_EQ(reply.status(), c.status) << reply.response.body;
    EXPECT_FALSE(reply.success());
    EXPECT_TRUE(reply.json["error"]["message"].is_string());
  }
  EXPECT_EQ(f.service.app().comments.count(), before);

  EXPECT_EQ(f.bob.post("/api/music/velko/songs/nope/comments/create", Json{{"text", "x"}}).status(), 404);
  EXPECT_EQ(f.bob.get("/api/music/velko/songs/nope/comments").status(), 404);
  // A cursor that cannot be read is an error; it does not quietly restart at the first page.
  EXPECT_EQ(f.bob.get(CommentFixture::comments() + "?cursor=garbage").status(), 400);
  EXPECT_EQ(f.bob.get(CommentFixture::comments() + "?cursor=cm:2:5:x").status(), 400);
  EXPECT_EQ(f.bob.post(CommentFixture::action(deleted, "like")).status(), 404);
  EXPECT_EQ(f.anonymous.post(CommentFixture::comments() + "/create", Json{{"text", "x"}}).status(), 401);
}

TEST(TrackComments, KeepsTextsAsTheyWereWrittenAndAcceptsExactlyAThousandCharacters) {
  CommentFixture f;
  // Invisible characters inside the text stay (only its ends are trimmed).
  const std::string markup = "<img src=x onerror=alert(1)> javascript:alert(1) \u202Eab\u200Bc";
  // Markup, a direction override and a zero-width space all come back unchanged, so whoever
  // displays a comment has to escape it.
  const auto id = f.post(f.alice, markup);
  EXPECT_EQ(f.bob.get(CommentFixture::comments()).result()["comments"][0]["content"]["text"], markup);
  const std::string longest = std::string(999, 'a') + "\u00e9";  // 1000 characters, 1001 bytes
  // The last letter takes two bytes in UTF-8, so a limit counted in bytes would refuse this text.
  // Together with the refused 1001 letters above, it fixes the limit at 1000 characters.
  f.post(f.alice, longest);
  EXPECT_EQ(f.service.app().comments.count(), 2);
  EXPECT_FALSE(id.empty());
}

}  // namespace
}  // namespace velko::test
