/*
 * Runs the same checks over like, save and follow for catalogue songs, albums and artists, driven
 * by one table of endpoints. Marks belong to a listener while counts belong to the record, so the
 * tests use two listeners and an anonymous visitor to tell the two apart. The rows share one
 * service, and the marks left by earlier rows stay in place while later ones run.
 */
#include "discovery_support.hpp"

namespace velko::test {
namespace {

// One row describes a mark and its undoing. The two patterns contain {} where the record's id
// goes.
struct Toggle {
  const char* on;
  const char* off;
  const char* id;
  const char* detail;  // the Apple Music page that shows the viewer's state
  const char* flag;    // viewer field
  const char* count;   // reply field
};

const Toggle kToggles[] = {
    {"/api/music/songs/{}/like", "/api/music/songs/{}/unlike", "cat_song_1440000101",
     "/api/music/apple/songs/1440000101", "isLiked", "like_count"},
    {"/api/music/songs/{}/save", "/api/music/songs/{}/unsave", "cat_song_1440000101",
     "/api/music/apple/songs/1440000101", "isSaved", "save_count"},
    {"/api/music/albums/{}/like", "/api/music/albums/{}/unlike", "cat_album_1440000001",
     "/api/music/apple/albums/1440000001", "isLiked", "like_count"},
    {"/api/music/albums/{}/save", "/api/music/albums/{}/unsave", "cat_album_1440000001",
     "/api/music/apple/albums/1440000001", "isSaved", "save_count"},
    {"/api/music/artists/{}/follow", "/api/music/artists/{}/unfollow", "cat_artist_900001",
     "/api/music/apple/artists/900001", "isFan", "follower_count"},
};

// Puts the id in place of the first {}: the song like pattern becomes
// "/api/music/songs/cat_song_1440000101/like". A pattern without {} makes replace throw, because
// find then returns npos.
std::string pathOf(const char* pattern, const std::string& id) {
  std::string path = pattern;
  return path.replace(path.find("{}"), 2, id);
}

TEST(CatalogMarks, AreIdempotentCountedAndShownToTheirListenerOnly) {
  DiscoveryFixture f;
  for (const auto& t : kToggles) {
    SCOPED_TRACE(t.on);
    // The second round repeats the request. It must succeed with the same answer, and the count
    // must stay at 1.
    for (int twice = 0; twice < 2; ++twice) {
      auto reply = f.alice.post(pathOf(t.on, t.id));
      ASSERT_EQ(reply.status(), 200) << reply.response.body;
      EXPECT_EQ(reply.result()[t.flag], true);
      EXPECT_EQ(reply.result()[t.count], 1);
    }
    EXPECT_EQ(f.bob.post(pathOf(t.on, t.id)).result()[t.count], 2);
    EXPECT_EQ(f.alice.get(t.detail).result()["viewer"][t.flag], true);
    // A visitor who is not signed in gets the same viewer field, set to false, and not an absent
    // one.
    EXPECT_EQ(f.anonymous.get(t.detail).result()["viewer"][t.flag], false);

    // The count was 2 and falls to 1. The second round removes nothing, so it must not take away
    // the other listener's mark.
    for (int twice = 0; twice < 2; ++twice) {
      auto reply = f.alice.post(pathOf(t.off, t.id));
      ASSERT_EQ(reply.status(), 200);
      EXPECT_EQ(reply.result()[t.flag], false);
      EXPECT_EQ(reply.result()[t.count], 1);  // bob's stays, never below zero
    }
    EXPECT_EQ(f.alice.get(t.detail).result()["viewer"][t.flag], false);
    EXPECT_EQ(f.bob.get(t.detail).result()["viewer"][t.flag], true);
  }
  // The song page shows the counts too.
  const auto song = f.anonymous.get("/api/music/apple/songs/1440000101").result()["track"];
  // Each row ends with only the second listener's mark in place, so the song is left with one like
  // and one save, counted apart.
  EXPECT_EQ(song["like_count"], 1);
  EXPECT_EQ(song["save_count"], 1);
}

TEST(CatalogMarks, RefuseStrangersUnverifiedListenersAndUnknownRecords) {
  DiscoveryFixture f;
  for (const auto& t : kToggles) {
    // Undoing a mark is guarded exactly like setting it, so both patterns get the same four
    // refusals.
    for (const char* pattern : {t.on, t.off}) {
      SCOPED_TRACE(pattern);
      EXPECT_EQ(f.anonymous.post(pathOf(pattern, t.id)).status(), 401);
      EXPECT_EQ(f.pending.post(pathOf(pattern, t.id)).status(), 403);
      // Only the service's own id addresses a record; the catalogue's id does not.
      EXPECT_EQ(f.alice.post(pathOf(pattern, "1440000101")).status(), 404);
      EXPECT_EQ(f.alice.post(pathOf(pattern, "cat_nothing")).status(), 404);
    }
  }
  // A song id is not an album id.
  EXPECT_EQ(f.alice.post("/api/music/albums/cat_song_1440000101/like").status(), 404);
}

}  // namespace
}  // namespace velko::test
