/*
 * Drives the comment endpoints as four callers and checks who may pin, hide and delete a comment,
 * and how hiding one changes lists, reply counts, likes and answers. The fixture posts one comment
 * by alice on the owner's track and maps a role to its client, so that a table row can name its
 * caller. The first test builds a fresh service for each row and compares the HTTP status with the
 * stored record. The second keeps one service and hides first a reply, then its parent, so its
 * steps depend on their order.
 */
#include "comment_support.hpp"

namespace velko::test {
namespace {

// Traces print the number: 0 is the track owner, 3 the caller without a session.
enum class Who { TrackOwner, Author, Other, SignedOut };

struct RightsFixture : CommentFixture {
  std::string comment;  // by alice, on the owner's track
  RightsFixture() { comment = post(alice, "a comment"); }
  Client& as(Who who) {
    switch (who) {
      case Who::TrackOwner:
        return owner;
      case Who::Author:
        return alice;
      case Who::Other:
        return bob;
      case Who::SignedOut:
        return anonymous;
    }
    return anonymous;
  }
};

TEST(CommentRights, WhoMayPinHideAndDelete) {
  struct Case {
    const char* verb;
    Who who;
    int status;
  };
  // No session gives 401, a session without the right gives 403. Delete is the one verb here that
  // the author may use on her own comment.
  const Case cases[] = {
      {"pin", Who::TrackOwner, 200},    {"pin", Who::Author, 403},       {"pin", Who::Other, 403},
      {"pin", Who::SignedOut, 401},     {"unpin", Who::TrackOwner, 200}, {"unpin", Who::Author, 403},
      {"hide", Who::TrackOwner, 200},   {"hide", Who::Author, 403},      {"hide", Who::Other, 403},
      {"unhide", Who::TrackOwner, 200}, {"unhide", Who::Other, 403},     {"delete", Who::Other, 403},
      {"delete", Who::SignedOut, 401},  {"delete", Who::Author, 200},    {"delete", Who::TrackOwner, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.verb) + " as " + std::to_string(static_cast<int>(c.who)));
    // Built anew for each row, since a pin or delete would carry over into the next.
    RightsFixture f;
    auto reply = f.as(c.who).post(CommentFixture::action(f.comment, c.verb));
    EXPECT_EQ(reply.status(), c.status) << reply.response.body;
    const auto stored = f.service.app().comments.find(f.comment);
    const bool changed = c.status == 200;
    if (std::string(c.verb) == "delete") {
      EXPECT_EQ(!stored, changed);
    } else {
      // Stops before the checks below dereference an empty result. Rows for unpin and unhide check
      // no more than this.
      ASSERT_TRUE(stored);
      if (std::string(c.verb) == "pin") EXPECT_EQ(stored->isPinned, changed);
      if (std::string(c.verb) == "hide") EXPECT_EQ(stored->isHidden, changed);
    }
  }
}

TEST(CommentRights, OnlyTheTrackOwnerSeesAHiddenCommentOrItsReplies) {
  RightsFixture f;
  const auto reply = f.post(f.bob, "a reply", f.comment, f.comment);
  // Answers the first reply but keeps the same parent, so both land in one list.
  const auto hiddenReply = f.post(f.bob, "hidden reply", f.comment, reply);
  ASSERT_EQ(f.owner.post(CommentFixture::action(hiddenReply, "hide")).status(), 200);
  const auto replies = CommentFixture::comments() + "/" + f.comment + "/replies";
  EXPECT_EQ(CommentFixture::ids(f.owner.get(replies)), (std::vector<std::string>{reply, hiddenReply}));
  EXPECT_EQ(CommentFixture::ids(f.alice.get(replies)), (std::vector<std::string>{reply}));
  // The count follows the viewer: of two replies with one hidden, alice sees 1 and the owner 2.
  EXPECT_EQ(f.alice.get(CommentFixture::comments()).result()["comments"][0]["reply_count"], 1);
  EXPECT_EQ(f.owner.get(CommentFixture::comments()).result()["comments"][0]["reply_count"], 2);

  ASSERT_EQ(f.owner.post(CommentFixture::action(f.comment, "hide")).status(), 200);
  struct Case {
    Who who;
    std::size_t listed;
  };
  // Even alice, who wrote the comment, no longer finds it in the list.
  for (const auto& c :
       {Case{Who::TrackOwner, 1}, Case{Who::Author, 0}, Case{Who::Other, 0}, Case{Who::SignedOut, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.who));
    auto list = f.as(c.who).get(CommentFixture::comments());
    ASSERT_EQ(list.status(), 200);
    EXPECT_EQ(list.result()["comments"].size(), c.listed);
  }
  EXPECT_EQ(f.owner.get(CommentFixture::comments()).result()["comments"][0]["is_hidden"], true);
  // Hidden from listeners means unreachable too: no replies, no likes, no answers.
  EXPECT_EQ(f.bob.get(replies).status(), 404);
  EXPECT_EQ(f.bob.post(CommentFixture::action(f.comment, "like")).status(), 404);
  EXPECT_EQ(
      f.bob.post(CommentFixture::comments() + "/create", Json{{"text", "x"}, {"parentCommentId", f.comment}})
          .status(),
      404);
  EXPECT_EQ(f.owner.post(CommentFixture::action(f.comment, "like")).status(), 200);
}

}  // namespace
}  // namespace velko::test
