/*
 * Checks what one listener may see and do on another's profile: the public record, follows and
 * requests, blocks, the profile song and the discography. Most tests start from two fresh
 * accounts, change the relation between them by requests from either side, then read the profile
 * again to see the effect. Tracks and releases are written straight into the catalog. The same
 * relation decides two things separately, whether the profile opens at all and whether its lists
 * can be read.
 */
#include "test_support.hpp"

namespace velko::test {
namespace {

// Two signed-in listeners: `viewer` looks at `owner`'s profile.
struct Pair {
  // Has to stay above the clients: members are built in the order they are declared, and both
  // clients are constructed from the service.
  TestService service;
  Client owner{service};
  Client viewer{service};
  std::string ownerId;
  std::string viewerId;
  Pair() {
    ownerId = owner.signUp("owner");
    viewerId = viewer.signUp("viewer");
  }
  // Existing follows survive this call, but a follow made after it becomes a request. A failed
  // ASSERT leaves just this helper, so the calling test would still go on.
  void makeOwnerPrivate() {
    ASSERT_EQ(owner.post("/api/me/update", Json{{"is_private", true}}).status(), 200);
  }
};

// Hands back a reference into the reply. With a temporary reply it must be read within the same
// expression, as the tests here do. at() throws if the key is missing.
const Json& viewerOf(const Reply& reply) { return reply.result().at("viewer"); }

TEST(UserProfile, AnswersThePublicRecordAndTheRelation) {
  Pair pair;
  auto reply = pair.viewer.get("/api/users/owner");
  ASSERT_EQ(reply.status(), 200) << reply.response.body;
  const auto& user = reply.result()["user"];
  EXPECT_EQ(user["id"], pair.ownerId);
  EXPECT_EQ(user["followers_count"], 0);
  // The public record must not give away the address that belongs to the account.
  EXPECT_FALSE(user.contains("email"));
  // Compares the whole object, so an added, missing or renamed flag fails too, not just a wrong
  // value.
  EXPECT_EQ(viewerOf(reply), (Json{{"isFollowing", false},
                                   {"outgoingFollowRequest", false},
                                   {"isBlocked", false},
                                   {"isBlockedBy", false},
                                   {"isSelf", false}}));
  EXPECT_TRUE(viewerOf(pair.owner.get("/api/users/owner"))["isSelf"].get<bool>());
}

// The encoded names decode to a slash, a space, accented letters and a bare percent sign. They and
// the 300-character name must end in an ordinary 404, not in a routing or decoding error.
TEST(UserProfile, UnknownOrOddNamesAreNotFound) {
  Pair pair;
  for (const char* target : {"/api/users/nobody", "/api/users/a%2Fb", "/api/users/a%20b",
                             "/api/users/%C3%A9t%C3%A9", "/api/users/%25"}) {
    SCOPED_TRACE(target);
    auto reply = pair.viewer.get(target);
    EXPECT_EQ(reply.status(), 404);
    EXPECT_EQ(reply.code(), "NOT_FOUND");
  }
  EXPECT_EQ(pair.viewer.get("/api/users/" + std::string(300, 'x')).status(), 404);
}

TEST(Follow, AnOpenAccountIsFollowedAtOnceAndUnfollowed) {
  Pair pair;
  auto followed = pair.viewer.post("/api/users/owner/follow");
  ASSERT_EQ(followed.status(), 200) << followed.response.body;
  EXPECT_EQ(followed.result()["state"], "following");
  EXPECT_TRUE(viewerOf(pair.viewer.get("/api/users/owner"))["isFollowing"].get<bool>());
  // The follow shows on both sides: one more follower for the owner, one more followed account for
  // the viewer.
  EXPECT_EQ(pair.owner.get("/api/me").result()["user"]["followers_count"], 1);
  EXPECT_EQ(pair.viewer.get("/api/me").result()["user"]["following_count"], 1);
  // Pressing twice changes nothing.
  EXPECT_EQ(pair.viewer.post("/api/users/owner/follow").status(), 200);
  // Still a single row after the second press, so the repeat did not add a duplicate.
  EXPECT_EQ(pair.owner.get("/api/me/followers").result()["followers"].size(), 1u);

  EXPECT_EQ(pair.viewer.post("/api/users/owner/unfollow").result()["state"], "none");
  EXPECT_EQ(pair.owner.get("/api/me").result()["user"]["followers_count"], 0);
}

// Walks a request through its whole life. While it is pending the viewer isn't following and the
// followers list stays closed; accepting it removes the request and opens the list.
TEST(Follow, APrivateAccountGetsARequestThatItsOwnerAccepts) {
  Pair pair;
  pair.makeOwnerPrivate();
  EXPECT_EQ(pair.viewer.post("/api/users/owner/follow").result()["state"], "requested");
  auto profile = pair.viewer.get("/api/users/owner");
  EXPECT_FALSE(viewerOf(profile)["isFollowing"].get<bool>());
  EXPECT_TRUE(viewerOf(profile)["outgoingFollowRequest"].get<bool>());
  EXPECT_EQ(pair.viewer.get("/api/users/owner/followers").status(), 403);

  auto requests = pair.owner.get("/api/me/follow_requests").result()["followRequests"];
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["followerId"], pair.viewerId);
  EXPECT_EQ(requests[0]["user"]["username"], "viewer");
  EXPECT_EQ(requests[0]["status"], "pending");

  // Only the private account's owner answers: the viewer has no such request to accept.
  EXPECT_EQ(pair.viewer.post("/api/me/follows/" + pair.viewerId + "/accept").status(), 404);
  ASSERT_EQ(pair.owner.post("/api/me/follows/" + pair.viewerId + "/accept").status(), 200);
  EXPECT_TRUE(pair.owner.get("/api/me/follow_requests").result()["followRequests"].empty());
  EXPECT_TRUE(viewerOf(pair.viewer.get("/api/users/owner"))["isFollowing"].get<bool>());
  EXPECT_EQ(pair.viewer.get("/api/users/owner/followers").status(), 200);
  // The first accept used the request up, so a second one finds nothing.
  EXPECT_EQ(pair.owner.post("/api/me/follows/" + pair.viewerId + "/accept").status(), 404);
}

TEST(Follow, RejectingOrWithdrawingEndsTheRequest) {
  Pair pair;
  pair.makeOwnerPrivate();
  pair.viewer.post("/api/users/owner/follow");
  ASSERT_EQ(pair.owner.post("/api/me/follows/" + pair.viewerId + "/reject").status(), 200);
  EXPECT_FALSE(viewerOf(pair.viewer.get("/api/users/owner"))["outgoingFollowRequest"].get<bool>());
  EXPECT_EQ(pair.owner.get("/api/me").result()["user"]["followers_count"], 0);

  // A rejection isn't final: the viewer can ask again, and unfollow then withdraws the pending
  // request just as it would end a follow.
  pair.viewer.post("/api/users/owner/follow");
  EXPECT_EQ(pair.viewer.post("/api/users/owner/unfollow").status(), 200);
  EXPECT_TRUE(pair.owner.get("/api/me/follow_requests").result()["followRequests"].empty());
}

TEST(Follow, NobodyFollowsThemselves) {
  Pair pair;
  // Following or blocking oneself is refused with 403, although the target account exists.
  EXPECT_EQ(pair.owner.post("/api/users/owner/follow").status(), 403);
  EXPECT_EQ(pair.owner.post("/api/users/owner/block").status(), 403);
}

TEST(Block, EndsFollowsBothWaysAndHidesTheBlocker) {
  Pair pair;
  // Both accounts are open, so these take effect at once and give the block a follow to end in
  // each direction.
  pair.viewer.post("/api/users/owner/follow");
  pair.owner.post("/api/users/viewer/follow");
  ASSERT_EQ(pair.owner.post("/api/users/viewer/block").status(), 200);
  EXPECT_EQ(pair.owner.get("/api/me").result()["user"]["followers_count"], 0);
  EXPECT_EQ(pair.owner.get("/api/me").result()["user"]["following_count"], 0);

  auto hidden = pair.viewer.get("/api/users/owner");
  // The blocked viewer gets a 403 with a neutral message, which doesn't say that there is a block.
  EXPECT_EQ(hidden.status(), 403);
  EXPECT_EQ(hidden.json["error"]["message"], "This profile is unavailable.");
  EXPECT_EQ(pair.viewer.post("/api/users/owner/follow").status(), 403);
  // The blocker can't follow either until the block is lifted, yet can still open the profile and
  // see isBlocked there.
  EXPECT_EQ(pair.owner.post("/api/users/viewer/follow").status(), 403);
  EXPECT_TRUE(viewerOf(pair.owner.get("/api/users/viewer"))["isBlocked"].get<bool>());

  ASSERT_EQ(pair.owner.post("/api/users/viewer/unblock").status(), 200);
  EXPECT_EQ(pair.viewer.get("/api/users/owner").status(), 200);
  // Unblocking makes the profile readable again but doesn't bring back the follow that the block
  // ended.
  EXPECT_FALSE(viewerOf(pair.viewer.get("/api/users/owner"))["isFollowing"].get<bool>());
}

// What a viewer may read of the owner's profile, by relation.
TEST(ProfileRights, ContentEndpointsFollowTheRelation) {
  enum Setup { OpenStranger, PrivateStranger, PrivateFollower, BlockedByOwner, ViewerBlocked };
  // Holds the two expected statuses apart, because they can differ: a private stranger may open
  // the profile (200) but not its lists (403).
  struct Case {
    const char* name;
    Setup setup;
    int profile;
    int content;
  };
  const Case cases[] = {
      {"open stranger", OpenStranger, 200, 200},         {"private stranger", PrivateStranger, 200, 403},
      {"private follower", PrivateFollower, 200, 200},   {"blocked by owner", BlockedByOwner, 403, 403},
      {"viewer blocked owner", ViewerBlocked, 200, 403},
  };
  const char* contentPaths[] = {
      "/api/users/owner/followers",       "/api/users/owner/following",   "/api/music/users/owner/liked",
      "/api/music/users/owner/following", "/api/users/owner/discography", "/api/users/owner/playlists",
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new pair for each case keeps one case's follow or block out of the next.
    Pair pair;
    // Follows before the account goes private, so the follow holds at once. The other way round it
    // would stay a request and the lists would answer 403.
    if (c.setup == PrivateFollower) pair.viewer.post("/api/users/owner/follow");
    if (c.setup == PrivateStranger || c.setup == PrivateFollower) pair.makeOwnerPrivate();
    if (c.setup == BlockedByOwner) pair.owner.post("/api/users/viewer/block");
    if (c.setup == ViewerBlocked) pair.viewer.post("/api/users/owner/block");
    EXPECT_EQ(pair.viewer.get("/api/users/owner").status(), c.profile);
    for (const char* path : contentPaths) {
      SCOPED_TRACE(path);
      EXPECT_EQ(pair.viewer.get(path).status(), c.content);
      EXPECT_EQ(pair.owner.get(path).status(), 200);  // the owner always sees their own
    }
  }
}

TEST(ProfileRights, SignedOutCallersAreRefused) {
  Pair pair;
  // This client never signs up, so it has no session and every request is answered with 401.
  Client stranger(pair.service);
  EXPECT_EQ(stranger.get("/api/users/owner").status(), 401);
  EXPECT_EQ(stranger.post("/api/users/owner/follow").status(), 401);
  EXPECT_EQ(stranger.get("/api/me/follow_requests").status(), 401);
}

TEST(ProfileSong, UpdateAcceptsOnlyAKnownTrackAndTheRecordCarriesIt) {
  Pair pair;
  TrackRecord track;
  track.id = "trk_test";
  track.ownerId = pair.ownerId;
  track.name = "Test Song";
  // The track must be in the catalog before the update, which refuses an id it can't find.
  pair.service.app().catalog.upsertTrack(track);

  auto refused = pair.owner.post("/api/me/update", Json{{"profile_song_id", "trk_missing"}});
  EXPECT_EQ(refused.status(), 400);
  ASSERT_EQ(pair.owner.post("/api/me/update", Json{{"profile_song_id", "trk_test"}}).status(), 200);
  // Copied, not bound by reference, because the reply it comes from is gone at the end of this
  // statement.
  const auto song = pair.viewer.get("/api/users/owner").result()["user"]["profile_song"];
  EXPECT_EQ(song["id"], "trk_test");
  EXPECT_EQ(song["name"], "Test Song");
  EXPECT_EQ(song["source"], "velko");
  // The artist's name comes from the account in the track's ownerId, which signed up as "owner".
  EXPECT_EQ(song["artist"]["name"], "owner");
}

TEST(Discography, LatestReleaseFirstAndAlbumsByReleaseId) {
  Pair pair;
  auto& catalog = pair.service.app().catalog;
  // Stored oldest first, so the newest-first order in the answer can't come from the order of
  // insertion.
  catalog.upsertRelease(ReleaseRecord{"rel_old", pair.ownerId, "Old Album", "album", "2024-01-01", {}, 0});
  catalog.upsertRelease(ReleaseRecord{"rel_new", pair.ownerId, "New Single", "single", "2026-02-01", {}, 0});
  TrackRecord single;
  single.id = "trk_single";
  single.ownerId = pair.ownerId;
  // Ties the track to the newer release; the older album has no tracks and must still be listed.
  single.releaseId = "rel_new";
  single.name = "New Single";
  catalog.upsertTrack(single);

  auto reply = pair.viewer.get("/api/users/owner/discography?type=all&limit=30");
  ASSERT_EQ(reply.status(), 200) << reply.response.body;
  const auto& result = reply.result();
  // A single is answered under its track's id, trk_single, not rel_new, whereas the album below
  // keeps its release id.
  EXPECT_EQ(result["latest_release"]["id"], "trk_single");
  ASSERT_EQ(result["items"].size(), 2u);
  EXPECT_EQ(result["items"][0]["type"], "single");
  EXPECT_EQ(result["items"][1]["id"], "rel_old");
  EXPECT_EQ(result["items"][1]["type"], "album");
  EXPECT_EQ(result["items"][1]["release_date"], "2024-01-01");

  // Two items with a limit of 1 leave one over, so there must be another page.
  auto firstPage = pair.viewer.get("/api/users/owner/discography?type=all&limit=1");
  EXPECT_TRUE(firstPage.json["metadata"]["pagination"]["hasMore"].get<bool>());
}

}  // namespace
}  // namespace velko::test
