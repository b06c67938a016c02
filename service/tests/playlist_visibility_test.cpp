// Which of another listener's playlists and tracks a viewer reaches: every route that lists or
// returns them (search, suggestions, discover, the detail pages, adding to a playlist, sharing in a
// message) follows the same rule as the profile's own lists.
#include <algorithm>

#include "api/social_context.hpp"
#include "messaging_support.hpp"
#include "post_support.hpp"

namespace velko::test {
namespace {

// How the viewer, alice, stands to the owner, carol. A case holds one edge, so blocks and follows
// are not combined.
enum class Edge { None, Follows, Requested, OwnerBlocksViewer, ViewerBlocksOwner };

// One row of the table: the owner's privacy and the edge are the input, and visible is the answer
// that each route must agree with.
struct VisibilityCase {
  const char* name;
  bool ownerPrivate;
  Edge edge;
  bool visible;
};

// Lower case, while the seeded names are "Carolina", "Carolina Song" and "Carolina Nights", so a
// match has to ignore case. Bob's "Found Sounds" does not contain it.
constexpr const char* kQuery = "carolina";
constexpr const char* kCarolTrack = "trk_carolina_song";
constexpr const char* kCarolRelease = "rel_carolina";

// Carol owns a single (a release with one track) and a public playlist holding the track; Bob
// (public) added her track to his own public playlist and liked it while her account was open;
// then the case's privacy and edge are set, and Alice (or a visitor without a cookie) looks.
struct Scene : PostFixture {
  std::string carolPlaylist;
  std::string bobPlaylist;

  explicit Scene(const VisibilityCase& c) {
    auto& catalog = service.app().catalog;
    catalog.upsertRelease(ReleaseRecord{kCarolRelease, carolId, "Carolina", "single", std::nullopt,
                                        std::nullopt, service.now()});
    TrackRecord track;
    track.id = kCarolTrack;
    track.ownerId = carolId;
    track.releaseId = kCarolRelease;
    track.name = "Carolina Song";
    track.createdAt = track.updatedAt = service.now();
    catalog.upsertTrack(track);
    carolPlaylist = playlistWithTrack(carol, "Carolina Nights");
    bobPlaylist = playlistWithTrack(bob, "Found Sounds");
    EXPECT_EQ(bob.post(std::string("/api/music/velko/songs/") + kCarolTrack + "/like").status(), 200);

    // Privacy comes after the content because bob has no edge to carol: with her account already
    // private, adding her track to his playlist would be refused.
    if (c.ownerPrivate) makePrivate(carolId);
    auto& social = service.app().social;
    const auto now = service.now();
    switch (c.edge) {
      case Edge::None:
        break;
      case Edge::Follows:
        // Written straight to the store, so even a private owner gets an accepted follower without
        // the request step.
        social.follow(aliceId, carolId, now);
        break;
      case Edge::Requested:
        // Only asks; until it is accepted, alice counts as a stranger to a private owner.
        social.request(aliceId, carolId, now);
        break;
      case Edge::OwnerBlocksViewer:
        social.block(carolId, aliceId, now);
        break;
      case Edge::ViewerBlocksOwner:
        social.block(aliceId, carolId, now);
        break;
    }
  }

  // Creates a public playlist through the API as the given owner and puts carol's track in it, so
  // the owner must be able to see that track at the time of the call.
  std::string playlistWithTrack(Client& owner, const std::string& name) {
    auto created = owner.post("/api/playlists/create", Json{{"name", name}, {"visibility", "public"}});
    EXPECT_EQ(created.status(), 201) << created.response.body;
    const auto id = created.result()["playlistId"].get<std::string>();
    auto added = owner.post("/api/playlists/" + id + "/items/add", Json{{"velkoTrackId", kCarolTrack}});
    EXPECT_EQ(added.status(), 201) << added.response.body;
    return id;
  }

  // Asks the application's own rule, viewer first and owner second, without going through a route.
  // Both users come from the fixture, which is why the lookups are dereferenced without a check.
  bool ruleSays() {
    auto& app = service.app();
    return social::canSeeContent(
        relationBetween(app.social, *app.users.byId(aliceId), *app.users.byId(carolId)));
  }
};

// An entry without an id compares as an empty string and does not match, and a null list has no
// entries and gives false.
bool listsId(const Json& list, const std::string& id) {
  return std::any_of(list.begin(), list.end(),
                     [&](const Json& entry) { return entry.value("id", "") == id; });
}

// What a viewer finds of Carol's playlist and track in search, suggestions and discover.
struct Findings {
  bool searchedPlaylist = false;
  bool searchedTrack = false;
  bool suggestedPlaylist = false;
  bool suggestedTrack = false;
  bool trackSearch = false;
  bool featured = false;
  bool onRails = false;
};

// Runs the same four requests for any client, signed in or not. Each must answer 200 even when
// carol's content is hidden: hiding leaves entries out of a list and does not fail the request.
// The limits of 50 leave ample room for the few seeded rows.
Findings findingsOf(Client& viewer, const Scene& scene) {
  Findings found;
  auto search = viewer.get(std::string("/api/search?perTypeLimit=50&q=") + kQuery);
  EXPECT_EQ(search.status(), 200) << search.response.body;
  found.searchedPlaylist = listsId(search.result()["results"]["playlists"], scene.carolPlaylist);
  found.searchedTrack = listsId(search.result()["results"]["velkoTracks"], kCarolTrack);

  auto suggestions = viewer.get(std::string("/api/search/suggestions?limit=50&q=") + kQuery);
  EXPECT_EQ(suggestions.status(), 200) << suggestions.response.body;
  // Suggestions mix playlists and tracks in one list, so both ids are looked up in the same place.
  found.suggestedPlaylist = listsId(suggestions.result()["suggestions"], scene.carolPlaylist);
  found.suggestedTrack = listsId(suggestions.result()["suggestions"], kCarolTrack);

  auto tracks = viewer.get(std::string("/api/music/velko/search?limit=50&q=") + kQuery);
  EXPECT_EQ(tracks.status(), 200) << tracks.response.body;
  found.trackSearch = listsId(tracks.result()["tracks"], kCarolTrack);

  auto discover = viewer.get("/api/discover?sectionLimit=50");
  EXPECT_EQ(discover.status(), 200) << discover.response.body;
  const auto& sections = discover.result()["sections"];
  found.featured = listsId(sections["featuredPlaylists"], scene.carolPlaylist);
  // The track may appear on any of three rails, and one is enough to count as found. When it
  // should be hidden, a leak on any single rail turns this true and fails the case.
  found.onRails = listsId(sections["forYou"], kCarolTrack) ||
                  listsId(sections["trendingVelkoTracks"], kCarolTrack) ||
                  listsId(sections["newVelkoReleases"], kCarolTrack);
  return found;
}

// Each finding has its own check, so a failure names the route that disagrees and the rest are
// still reported.
void expectFound(const Findings& found, bool visible) {
  EXPECT_EQ(found.searchedPlaylist, visible);
  EXPECT_EQ(found.searchedTrack, visible);
  EXPECT_EQ(found.suggestedPlaylist, visible);
  EXPECT_EQ(found.suggestedTrack, visible);
  EXPECT_EQ(found.trackSearch, visible);
  EXPECT_EQ(found.featured, visible);
  EXPECT_EQ(found.onRails, visible);
}

// Read together, the rows say that a public owner is open unless either side has blocked the
// other, and that a private owner is open only to an accepted follower. A new kind of edge needs a
// row for both privacy settings.
const VisibilityCase kCases[] = {
    {"public owner, strangers", false, Edge::None, true},
    {"public owner the viewer follows", false, Edge::Follows, true},
    {"private owner, strangers", true, Edge::None, false},
    {"private owner with a pending request", true, Edge::Requested, false},
    {"private owner the viewer follows", true, Edge::Follows, true},
    {"public owner who blocked the viewer", false, Edge::OwnerBlocksViewer, false},
    {"public owner the viewer blocked", false, Edge::ViewerBlocksOwner, false},
    {"private owner who blocked a follower", true, Edge::OwnerBlocksViewer, false},
};

TEST(PlaylistVisibility, SearchSuggestionsAndDiscoverFollowTheContentRule) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Scene scene(c);
    // Checked before the routes, so a row that disagrees with the rule itself can be told apart
    // from a route that fails to follow it.
    EXPECT_EQ(scene.ruleSays(), c.visible);
    expectFound(findingsOf(scene.alice, scene), c.visible);
  }
}

TEST(PlaylistVisibility, DetailPagesAndAddingFollowTheContentRule) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Scene scene(c);
    auto& alice = scene.alice;
    // Hidden content answers 404, the same as content that does not exist, so the reply does not
    // reveal that carol has it.
    EXPECT_EQ(alice.get("/api/playlists/" + scene.carolPlaylist).status(), c.visible ? 200 : 404);
    EXPECT_EQ(alice.get(std::string("/api/music/velko/songs/") + kCarolTrack).status(),
              c.visible ? 200 : 404);
    EXPECT_EQ(alice.get(std::string("/api/music/velko/releases/") + kCarolRelease).status(),
              c.visible ? 200 : 404);
    auto liked = alice.get("/api/music/users/bob/liked");
    ASSERT_EQ(liked.status(), 200) << liked.response.body;
    // Bob's list of likes still answers 200; only the entry that alice may not see is left out.
    EXPECT_EQ(listsId(liked.result()["songs"], kCarolTrack), c.visible);

    // Bob's own playlist stays open to Alice; Carol's track in it shows only where she may see it.
    auto bobs = alice.get("/api/playlists/" + scene.bobPlaylist);
    ASSERT_EQ(bobs.status(), 200) << bobs.response.body;
    // The item stays in the playlist in every case and only its track turns null, so the length
    // and positions do not change with the viewer.
    ASSERT_EQ(bobs.result()["playlist"]["items"].size(), 1u);
    EXPECT_EQ(bobs.result()["playlist"]["items"][0]["track"].is_null(), !c.visible);

    // Adding to Carol's playlist is hers alone; a hidden one is not there at all.
    auto intoCarols = alice.post("/api/playlists/" + scene.carolPlaylist + "/items/add",
                                 Json{{"velkoTrackId", "trk_night_bus"}});
    // Where alice can see the playlist the refusal is about ownership, so 403; where she cannot,
    // it is 404 as on the detail page.
    EXPECT_EQ(intoCarols.status(), c.visible ? 403 : 404) << intoCarols.response.body;
    // Carol's track goes into Alice's own playlist only when Alice may see it.
    const auto mine =
        alice.post("/api/playlists/create", Json{{"name", "Mine"}}).result()["playlistId"].get<std::string>();
    auto intoMine = alice.post("/api/playlists/" + mine + "/items/add", Json{{"velkoTrackId", kCarolTrack}});
    EXPECT_EQ(intoMine.status(), c.visible ? 201 : 404) << intoMine.response.body;

    // Sharing the track with Bob embeds it in a message: only what Alice may see.
    const auto chat = directWith(alice, scene.bobId);
    auto share =
        alice.post("/api/messages/create",
                   Json{{"conversationId", chat}, {"kind", "track_share"}, {"trackId", kCarolTrack}});
    EXPECT_EQ(share.status(), c.visible ? 201 : 404) << share.response.body;
  }
}

TEST(PlaylistVisibility, VisitorsWithoutACookieReachOnlyOpenAccounts) {
  for (const bool ownerPrivate : {false, true}) {
    SCOPED_TRACE(ownerPrivate ? "private owner" : "public owner");
    // The scene reads only the privacy and the edge from a case, so the name can stay blank. No
    // edge is needed because the visitor has no account to hang one on.
    Scene scene(VisibilityCase{"", ownerPrivate, Edge::None, !ownerPrivate});
    auto& visitor = scene.anonymous;
    EXPECT_EQ(visitor.get("/api/playlists/" + scene.carolPlaylist).status(), ownerPrivate ? 404 : 200);
    EXPECT_EQ(visitor.get(std::string("/api/music/velko/songs/") + kCarolTrack).status(),
              ownerPrivate ? 404 : 200);
    auto bobs = visitor.get("/api/playlists/" + scene.bobPlaylist);
    ASSERT_EQ(bobs.status(), 200) << bobs.response.body;
    // The visitor can open bob's public playlist either way, but its item loses the track once
    // carol is private.
    EXPECT_EQ(bobs.result()["playlist"]["items"][0]["track"].is_null(), ownerPrivate);
    expectFound(findingsOf(visitor, scene), !ownerPrivate);
  }
}

TEST(PlaylistVisibility, OwnersKeepReachingTheirOwnPrivateAccountsMusic) {
  // The false here describes what a stranger would see; carol asks below as the owner, and privacy
  // must not hide her music from herself.
  Scene scene(VisibilityCase{"", true, Edge::None, false});
  auto& carol = scene.carol;
  EXPECT_EQ(carol.get("/api/playlists/" + scene.carolPlaylist).status(), 200);
  EXPECT_EQ(carol.get(std::string("/api/music/velko/songs/") + kCarolTrack).status(), 200);
  // The same lookups as for other viewers, now with the owner's cookie, so search and the featured
  // list have to exempt the owner from the privacy filter.
  const auto found = findingsOf(carol, scene);
  EXPECT_TRUE(found.searchedPlaylist);
  EXPECT_TRUE(found.searchedTrack);
  EXPECT_TRUE(found.featured);
}

}  // namespace
}  // namespace velko::test
