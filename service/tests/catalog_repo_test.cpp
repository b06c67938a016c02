/*
 * Tests the repositories for the catalogue, track activity and playlists directly, without HTTP.
 * The concern is what the stored rows guarantee to callers: updates that do not duplicate, lists
 * in a stable order, and values that can serve as page cursors. Times are passed in by the tests,
 * so the expected order does not depend on a clock.
 */
#include "repo/catalog_repo.hpp"

#include "catalog_support.hpp"
#include "repo/playlist_repo.hpp"
#include "repo/track_activity_repo.hpp"

namespace velko::test {
namespace {

TEST(LikeText, EscapesEveryWildcard) {
  struct Case {
    const char* text;
    const char* escaped;
  };
  // The backslash is the escape character, so it has to be escaped as well. The last case has
  // three characters and becomes six, a backslash before each.
  for (const auto& c : {Case{"plain", "plain"}, Case{"100%", "100\\%"}, Case{"a_b", "a\\_b"},
                        Case{"back\\slash", "back\\\\slash"}, Case{"%_\\", "\\%\\_\\\\"}})
    EXPECT_EQ(escapeLike(c.text), c.escaped) << c.text;
}

TEST(CatalogRepo, UpsertsReplaceAndCreditsKeepTheirOrder) {
  TestService service;
  seedCatalog(service.app());
  auto& catalog = service.app().catalog;
  // This is a copy, so the edits below reach the database only through upsertTrack.
  auto track = *catalog.track("trk_open_water");
  track.name = "Open Water (Live)";
  track.bpm.reset();
  catalog.upsertTrack(track);
  const auto stored = catalog.track("trk_open_water");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->name, "Open Water (Live)");
  // An upsert writes the whole record: a value that was cleared must be cleared in the row too,
  // and not keep its old number.
  EXPECT_FALSE(stored->bpm.has_value());
  EXPECT_EQ(catalog.trackCount(), 8);

  // The primary artist is deliberately put second. The list must come back as it was given and not
  // sorted with the primary first.
  catalog.setCredits("trk_open_water", {{"art_ana_rui", false}, {"art_kepler", true}});
  const auto credits = catalog.credits("trk_open_water");
  ASSERT_EQ(credits.size(), 2u);
  EXPECT_EQ(credits[0].artist.displayName, "Ana Rui");
  // An artist need not have a user account, so userId can be empty.
  EXPECT_FALSE(credits[0].artist.userId.has_value());
  EXPECT_EQ(credits[1].artist.userId, "usr_artist_kepler");
  EXPECT_TRUE(credits[1].isPrimary);
}

TEST(TrackActivityRepo, MarksAreIdempotentAndGetDistinctTimesPerListener) {
  CatalogFixture f;
  auto& activity = f.service.app().trackActivity;
  EXPECT_TRUE(activity.mark(TrackMark::Like, f.aliceId, "trk_low_tide", 1000));
  EXPECT_FALSE(activity.mark(TrackMark::Like, f.aliceId, "trk_low_tide", 2000));
  // The listener already has a like at 1000, so this one is stored at 1001. The other listener's
  // like at the same moment is unaffected.
  EXPECT_TRUE(activity.mark(TrackMark::Like, f.aliceId, "trk_night_bus", 1000));  // same moment
  EXPECT_TRUE(activity.mark(TrackMark::Like, f.bobId, "trk_night_bus", 1000));
  EXPECT_TRUE(activity.mark(TrackMark::Save, f.aliceId, "trk_night_bus", 500));

  const auto likes = activity.marked(TrackMark::Like, f.aliceId, std::nullopt, 10);
  ASSERT_EQ(likes.size(), 2u);
  EXPECT_EQ(likes[0].trackId, "trk_night_bus");
  EXPECT_EQ(likes[0].markedAt, 1001);
  EXPECT_EQ(likes[1].markedAt, 1000);
  // The cursor is exclusive: asking for likes before 1001 leaves only the one at 1000. Two likes
  // with equal times would make a page boundary skip one of them, which is why times are kept
  // distinct.
  EXPECT_EQ(activity.marked(TrackMark::Like, f.aliceId, 1001, 10).size(), 1u);
  EXPECT_EQ(activity.marked(TrackMark::Save, f.aliceId, std::nullopt, 10)[0].markedAt, 500);
  EXPECT_EQ(activity.markCount(TrackMark::Like, "trk_night_bus"), 2);
  EXPECT_TRUE(activity.unmark(TrackMark::Like, f.aliceId, "trk_night_bus"));
  EXPECT_FALSE(activity.unmark(TrackMark::Like, f.aliceId, "trk_night_bus"));
  EXPECT_EQ(activity.markCount(TrackMark::Like, "trk_night_bus"), 1);
}

TEST(PlaylistRepo, PositionsOnlyGrowSoPagesStayStable) {
  CatalogFixture f;
  auto& playlists = f.service.app().playlists;
  playlists.insert(PlaylistRecord{"pl_1", f.aliceId, "One", "", "public", std::nullopt, 1, 1});
  const auto a = playlists.addItem("i_a", "pl_1", "trk_low_tide", 10);
  const auto b = playlists.addItem("i_b", "pl_1", "trk_night_bus", 11);
  EXPECT_EQ(a.position, 0);
  EXPECT_EQ(b.position, 1);
  EXPECT_TRUE(playlists.removeItem("pl_1", "i_b"));
  EXPECT_FALSE(playlists.removeItem("pl_1", "i_b"));
  const auto c = playlists.addItem("i_c", "pl_1", "trk_salt_air", 12);
  EXPECT_EQ(c.position, 1);  // after the last remaining item
  const auto d = playlists.addItem("i_d", "pl_1", "trk_salt_air", 13);
  EXPECT_EQ(d.position, 2);
  // Items after position 0 are those at 1 and 2. The cursor item itself is not repeated.
  const auto rest = playlists.items("pl_1", a.position, 10);
  ASSERT_EQ(rest.size(), 2u);
  EXPECT_EQ(rest[0].id, "i_c");
  EXPECT_EQ(playlists.itemCount("pl_1"), 3);
  EXPECT_TRUE(playlists.remove("pl_1"));
  // Removing a playlist must take its items with it, or they would remain without an owner.
  EXPECT_EQ(playlists.itemCount("pl_1"), 0);
}

}  // namespace
}  // namespace velko::test
