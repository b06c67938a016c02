// Which posts a listener sees, with the social graph in place: the feed, one post, a profile's
// posts and another listener's reposts all follow the same rule as the profile pages.
#include <algorithm>

#include "api/social_context.hpp"
#include "post_support.hpp"

namespace velko::test {
namespace {

// The single link set up between Alice, the viewer, and Carol, the author. Privacy is a separate
// flag, so each case combines the two.
enum class Edge { None, Follows, Requested, AuthorBlocksViewer, ViewerBlocksAuthor };

// One row of the table: the starting state and whether Alice should see Carol's post in it.
struct VisibilityCase {
  const char* name;
  bool authorPrivate;
  Edge edge;
  bool visible;
};

// Carol writes a post, Bob (public, followed by nobody) reposts it, Alice looks.
struct Scene : PostFixture {
  PostRecord post;

  // The order matters: Bob reposts while Carol's account is still public, because he doesn't
  // follow her and couldn't reach the post once it is private. Only then are privacy and the link
  // applied. The status check is an EXPECT, as ASSERT macros can't be used in a constructor.
  explicit Scene(const VisibilityCase& c) {
    post = publish(carolId);
    EXPECT_EQ(bob.post("/api/posts/" + post.id + "/repost").status(), 200);
    if (c.authorPrivate) makePrivate(carolId);
    auto& social = service.app().social;
    const auto now = service.now();
    // Links are written straight to the social store, so a follow of a private author holds
    // without a request being accepted.
    switch (c.edge) {
      case Edge::None:
        break;
      case Edge::Follows:
        social.follow(aliceId, carolId, now);
        break;
      case Edge::Requested:
        social.request(aliceId, carolId, now);
        break;
      case Edge::AuthorBlocksViewer:
        // The one who blocks comes first; the next case swaps the two ids to turn the block
        // around.
        social.block(carolId, aliceId, now);
        break;
      case Edge::ViewerBlocksAuthor:
        social.block(aliceId, carolId, now);
        break;
    }
  }

  // Asks the rule behind the profile pages, with the viewer first and the author second, to
  // compare it with what the post code answers.
  bool ruleSays() {
    auto& app = service.app();
    return social::canSeeContent(
        relationBetween(app.social, *app.users.byId(aliceId), *app.users.byId(carolId)));
  }
};

bool contains(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Following opens a private account but a pending request does not, and a block in either
// direction hides even a public author.
const VisibilityCase kCases[] = {
    {"public author, strangers", false, Edge::None, true},
    {"public author the viewer follows", false, Edge::Follows, true},
    {"private author, strangers", true, Edge::None, false},
    {"private author with a pending request", true, Edge::Requested, false},
    {"private author the viewer follows", true, Edge::Follows, true},
    {"public author who blocked the viewer", false, Edge::AuthorBlocksViewer, false},
    {"public author the viewer blocked", false, Edge::ViewerBlocksAuthor, false},
    {"private author who blocked a follower", true, Edge::AuthorBlocksViewer, false},
};

TEST(PostVisibility, EveryListOfPostsFollowsTheContentRule) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Scene scene(c);
    // Checks the table against the shared rule first, so a wrong row shows up here as well as in
    // the endpoints below.
    EXPECT_EQ(scene.ruleSays(), c.visible);

    auto& posts = scene.service.app().posts;
    EXPECT_EQ(posts.canSeePostsOf(scene.aliceId, scene.carolId), c.visible);
    EXPECT_EQ(posts.findVisible(scene.post.id, scene.aliceId).has_value(), c.visible);

    // The page is large because a visible post pushed off a shorter one would look hidden.
    auto feed = scene.alice.get("/api/feed/home?limit=50");
    ASSERT_EQ(feed.status(), 200) << feed.response.body;
    EXPECT_EQ(contains(postIds(feed.result()["items"], true), scene.post.id), c.visible);

    EXPECT_EQ(scene.alice.get("/api/posts/" + scene.post.id).status(), c.visible ? 200 : 404);
    // A hidden author's list is refused with 403, while the single post above is reported as not
    // found.
    EXPECT_EQ(scene.alice.get("/api/users/carol/posts").status(), c.visible ? 200 : 403);

    // Bob is public and has no block with Alice, so his page answers 200 in every case; just the
    // hidden post drops out of it.
    auto reposts = scene.alice.get("/api/users/bob/reposts");
    ASSERT_EQ(reposts.status(), 200) << reposts.response.body;
    EXPECT_EQ(contains(postIds(reposts.result()["posts"], true), scene.post.id), c.visible);
  }
}

TEST(PostVisibility, AuthorsAlwaysSeeTheirOwnAndSignedOutViewersOnlyPublicOnes) {
  const VisibilityCase blocked{"private author who blocked the viewer", true, Edge::AuthorBlocksViewer,
                               false};
  Scene scene(blocked);
  auto& posts = scene.service.app().posts;
  EXPECT_TRUE(posts.canSeePostsOf(scene.carolId, scene.carolId));
  EXPECT_EQ(scene.carol.get("/api/me/posts").status(), 200);
  // No viewer id means signed out: Carol's private account stays closed, while Bob's public one is
  // open.
  EXPECT_FALSE(posts.canSeePostsOf(std::nullopt, scene.carolId));
  EXPECT_TRUE(posts.canSeePostsOf(std::nullopt, scene.bobId));
}

TEST(PostVisibility, UnblockingAndAcceptedRequestsShowThePostsAgain) {
  const VisibilityCase start{"private author who blocked the viewer", true, Edge::AuthorBlocksViewer, false};
  Scene scene(start);
  // Two barriers are taken down one at a time. Lifting the block leaves the account private,
  // following it merely files a request, and the accept finally turns 403 into 200.
  ASSERT_EQ(scene.carol.post("/api/users/alice/unblock").status(), 200);
  EXPECT_EQ(scene.alice.get("/api/users/carol/posts").status(), 403);  // still private
  ASSERT_EQ(scene.alice.post("/api/users/carol/follow").status(), 200);
  EXPECT_EQ(scene.alice.get("/api/users/carol/posts").status(), 403);  // a request is not a follow
  // The path takes the follower's id, unlike the user routes above, which take a username.
  ASSERT_EQ(scene.carol.post("/api/me/follows/" + scene.aliceId + "/accept").status(), 200);
  auto list = scene.alice.get("/api/users/carol/posts");
  ASSERT_EQ(list.status(), 200) << list.response.body;
  // The post written before the block is back without being published again.
  EXPECT_EQ(postIds(list.result()["posts"], false), std::vector<std::string>{scene.post.id});
}

}  // namespace
}  // namespace velko::test
