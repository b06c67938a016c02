/*
 * Drives comments on posts through the HTTP endpoints and compares the answers with what the
 * service's stores hold. Each test builds its own fixture, puts posts straight into the post store
 * and makes comments by request, so that the create route is exercised as well. The ids those
 * requests return feed the later steps: listing, replying, liking and deleting.
 */
#include "comment_support.hpp"

namespace velko::test {
namespace {

// The comment fixture with posts of the track's owner to comment on.
struct PostCommentFixture : CommentFixture {
  // Inserts the record without a request and hands the id back, so a call can be nested in the
  // arguments of comment().
  std::string publish(const std::string& id) {
    PostRecord post;
    post.id = id;
    post.ownerId = ownerId;
    post.kind = "image";
    post.createdAt = service.now();
    service.app().posts.insert(post);
    return id;
  }
  static std::string comments(const std::string& postId) { return "/api/posts/" + postId + "/comments"; }

  // Returns the new comment's id for use as a later parent or target. For a top-level comment both
  // parent arguments stay null, and their keys are then left out of the body instead of being sent
  // as null. The status check is an EXPECT because Google Test's ASSERT macros need a function
  // returning void.
  std::string comment(Client& client, const std::string& postId, const std::string& text,
                      const Json& parent = nullptr, const Json& replyTo = nullptr) {
    Json body{{"kind", "text"}, {"text", text}};
    if (!parent.is_null()) body["parentCommentId"] = parent;
    if (!replyTo.is_null()) body["replyToCommentId"] = replyTo;
    auto reply = client.post(comments(postId) + "/create", body);
    EXPECT_EQ(reply.status(), 201) << reply.response.body;
    // Moves the clock on so that two comments made in a row don't get the same creation time.
    service.advance(1000);
    return reply.result()["comment"]["id"].get<std::string>();
  }

  // The post's comment_count as its detail shows it.
  int commentCount(const std::string& postId) {
    // Alice is the reader, so this works only for posts she may see.
    auto reply = alice.get("/api/posts/" + postId);
    EXPECT_EQ(reply.status(), 200) << reply.response.body;
    return reply.result()["post"]["comment_count"].get<int>();
  }
};

TEST(PostComments, ListReplyAndLikeOnAPostApartFromTrackComments) {
  PostCommentFixture f;
  const auto post = f.publish("pst_one");
  f.publish("pst_two");
  const auto top = f.comment(f.alice, post, "nice post");
  const auto reply = f.comment(f.bob, post, "agreed", top, top);

  // The post's own list holds just the top-level comment; the reply is reached through its parent.
  EXPECT_EQ(CommentFixture::ids(f.bob.get(PostCommentFixture::comments(post))),
            (std::vector<std::string>{top}));
  EXPECT_EQ(CommentFixture::ids(f.bob.get(PostCommentFixture::comments(post) + "/" + top + "/replies")),
            (std::vector<std::string>{reply}));
  EXPECT_EQ(f.bob.post("/api/comments/" + top + "/like").result()["like_count"], 1);
  EXPECT_EQ(f.bob.get(PostCommentFixture::comments("pst_two")).result()["comments"].size(), 0u);
  // Post comments are not track comments, and the other way round.
  EXPECT_EQ(f.bob.post(CommentFixture::action(top, "like")).status(), 404);
  const auto trackComment = f.post(f.alice, "on the track");
  EXPECT_EQ(f.bob.post("/api/comments/" + trackComment + "/like").status(), 404);
}

TEST(PostComments, AMissingOrUnseenPostTakesNoCommentsAndShowsNone) {
  PostCommentFixture f;
  const auto hidden = f.publish("pst_private");
  // Must come before the account goes private: comment() expects a 201, and a listener without
  // access gets a 404 afterwards.
  const auto top = f.comment(f.bob, hidden, "before the account went private");
  auto owner = f.service.app().users.byId(f.ownerId);
  owner->isPrivate = true;
  f.service.app().users.updateProfile(*owner);
  // Taken after the hidden post already has its comment, so the final comparison shows that the
  // refused requests stored nothing.
  const int before = f.service.app().comments.count();

  struct Case {
    const char* name;
    std::string postId;
  };
  // %2F is an encoded slash, which keeps "pst/x" inside one path segment until it is decoded.
  const Case cases[] = {
      {"missing post", "pst_gone"}, {"post of a private account", hidden}, {"id with a slash", "pst%2Fx"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto created = f.alice.post(PostCommentFixture::comments(c.postId) + "/create", Json{{"text", "hi"}});
    EXPECT_EQ(created.status(), 404) << created.response.body;
    EXPECT_EQ(created.json["error"]["message"], messages::postNotFound);
    EXPECT_EQ(f.alice.get(PostCommentFixture::comments(c.postId)).status(), 404);
    // For the private account both the post and the comment exist, so that case gets its 404 from
    // visibility alone.
    EXPECT_EQ(f.alice.get(PostCommentFixture::comments(c.postId) + "/" + top + "/replies").status(), 404);
  }
  // This path names no post, so the refusal has to come from the post that the comment belongs to.
  EXPECT_EQ(f.alice.post("/api/comments/" + top + "/like").status(), 404);
  EXPECT_EQ(f.service.app().comments.count(), before);
  // The post's owner still sees it and its comments.
  EXPECT_EQ(CommentFixture::ids(f.owner.get(PostCommentFixture::comments(hidden))),
            (std::vector<std::string>{top}));
}

TEST(PostComments, CommentCountFollowsEveryCommentAndReplyMadeOrRemoved) {
  PostCommentFixture f;
  const auto post = f.publish("pst_counted");
  const auto other = f.publish("pst_other");
  EXPECT_EQ(f.commentCount(post), 0);

  const auto top = f.comment(f.alice, post, "top");
  EXPECT_EQ(f.commentCount(post), 1);
  const auto reply = f.comment(f.bob, post, "reply", top, top);
  // Its parent is the top-level comment and its target is Bob's reply, so replies to replies stay
  // one level deep.
  const auto replyToReply = f.comment(f.alice, post, "reply to reply", top, reply);
  const auto second = f.comment(f.bob, post, "second top");
  EXPECT_EQ(f.commentCount(post), 4);
  f.comment(f.bob, other, "elsewhere");
  EXPECT_EQ(f.commentCount(post), 4);
  EXPECT_EQ(f.commentCount(other), 1);

  // Refused and bad requests change nothing.
  EXPECT_EQ(f.alice.post("/api/comments/" + reply + "/delete").status(), 403);
  // Text made of blanks alone counts as empty.
  EXPECT_EQ(f.alice.post(PostCommentFixture::comments(post) + "/create", Json{{"text", "  "}}).status(), 400);
  EXPECT_EQ(f.commentCount(post), 4);

  ASSERT_EQ(f.alice.post("/api/comments/" + replyToReply + "/delete").status(), 200);
  EXPECT_EQ(f.commentCount(post), 3);
  // A top-level comment takes its replies with it.
  ASSERT_EQ(f.alice.post("/api/comments/" + top + "/delete").status(), 200);
  // Of the three left, the top comment and Bob's reply go together, 3 - 2 = 1, which leaves the
  // second top-level comment.
  EXPECT_EQ(f.commentCount(post), 1);
  EXPECT_FALSE(f.service.app().comments.find(reply));
  EXPECT_TRUE(f.service.app().comments.find(second));
}

TEST(PostComments, ADeletedPostTakesItsCommentsWithIt) {
  PostCommentFixture f;
  const auto post = f.publish("pst_brief");
  const auto top = f.comment(f.alice, post, "top");
  f.comment(f.bob, post, "reply", top, top);
  const auto kept = f.comment(f.alice, f.publish("pst_kept"), "stays");
  ASSERT_EQ(f.owner.post("/api/posts/" + post + "/delete").status(), 200);
  // Counts the whole store: three comments were made, and the two on the deleted post are gone.
  EXPECT_EQ(f.service.app().comments.count(), 1);
  EXPECT_TRUE(f.service.app().comments.find(kept));
}

}  // namespace
}  // namespace velko::test
