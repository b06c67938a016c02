/*
 * Checks the Apple catalogue through the HTTP endpoints and the store behind them: loading an
 * artist's remaining albums, the shape of the seeded data, and search. Each test builds its own
 * DiscoveryFixture, so a discography loaded in one test is not seen by another. The tests lean on
 * fixed ids of the catalogue, above all artist 900002, who starts with one album out of three.
 */
#include "catalog/apple_catalogue.hpp"
#include "discovery_support.hpp"

namespace velko::test {
namespace {

const std::string kArtists = "/api/music/apple/artists/";

TEST(AppleDiscography, LoadingAddsTheMissingAlbumsOnceAndKeepsThem) {
  DiscoveryFixture f;
  auto before = f.anonymous.get(kArtists + "900002");
  ASSERT_EQ(before.status(), 200);
  EXPECT_EQ(before.result()["artist"]["has_full_discography"], false);
  EXPECT_EQ(fieldOf(before.result()["albums"], "source_id"), (std::vector<std::string>{"1440000003"}));
  // The album is unknown until the discography is loaded, which makes its 200 further down a
  // result of the load.
  EXPECT_EQ(f.anonymous.get("/api/music/apple/albums/1440000004").status(), 404);

  auto loaded = f.alice.post(kArtists + "900002/load-discography");
  ASSERT_EQ(loaded.status(), 200) << loaded.response.body;
  EXPECT_EQ(loaded.result()["added_albums"], 2);
  EXPECT_EQ(loaded.result()["artist"]["has_full_discography"], true);
  const std::vector<std::string> all{"1440000003", "1440000004", "1440000005"};  // newest first
  EXPECT_EQ(fieldOf(loaded.result()["albums"], "source_id"), all);

  // Persisted: a plain read and the albums' own pages see them, with ordered songs and previews.
  auto after = f.anonymous.get(kArtists + "900002");
  EXPECT_EQ(after.result()["artist"]["has_full_discography"], true);
  EXPECT_EQ(fieldOf(after.result()["albums"], "source_id"), all);
  auto album = f.anonymous.get("/api/music/apple/albums/1440000005");
  ASSERT_EQ(album.status(), 200);
  EXPECT_EQ(fieldOf(album.result()["songs"], "name"),
            (std::vector<std::string>{"Iron Bloom", "Foundry Light"}));
  const std::string preview = album.result()["songs"][0]["preview_url"];
  // The client takes a path, so whatever precedes /media/ in the URL is cut off. "OggS" is the
  // mark that opens every Ogg page.
  EXPECT_EQ(f.anonymous.get(preview.substr(preview.find("/media/"))).response.body.substr(0, 4), "OggS");
  EXPECT_TRUE(album.result()["songs"][1]["preview_url"].is_null());

  // Idempotent: a second request adds nothing; seeding again keeps the loaded state.
  auto again = f.bob.post(kArtists + "900002/load-discography");
  EXPECT_EQ(again.result()["added_albums"], 0);
  EXPECT_EQ(fieldOf(again.result()["albums"], "source_id"), all);
  // Seeding writes the same artist again; it must not put the flag back to its starting value.
  seedAppleCatalog(f.service.app());
  EXPECT_EQ(f.anonymous.get(kArtists + "900002").result()["artist"]["has_full_discography"], true);
}

TEST(AppleDiscography, RefusesStrangersUnverifiedListenersAndUnknownArtists) {
  DiscoveryFixture f;
  struct Case {
    Client* client;
    std::string sourceId;
    int status;
  };
  // One client per refusal: not signed in gives 401, signed up but unverified 403. The last two
  // are allowed to load but name no artist, since the route takes the bare source id and not the
  // prefixed form.
  const Case cases[] = {{&f.anonymous, "900002", 401},
                        {&f.pending, "900002", 403},
                        {&f.alice, "999999", 404},
                        {&f.alice, "cat_artist_900002", 404}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sourceId + " " + std::to_string(c.status));
    EXPECT_EQ(c.client->post(kArtists + c.sourceId + "/load-discography").status(), c.status);
  }
  // None of the refused requests may have loaded anything on the way to its error.
  EXPECT_EQ(f.anonymous.get(kArtists + "900002").result()["artist"]["has_full_discography"], false);
}

TEST(AppleCatalogue, SomeArtistsArePartialAndSomeSongsHaveNoPreview) {
  DiscoveryFixture f;
  const auto& catalogue = apple::standInCatalogue();
  int partial = 0;
  // Counts the artists not held in full; the tests of loading need some of them, as the song loop
  // below does for null previews.
  for (const auto& artist : catalogue.artists) partial += artist.heldInFull ? 0 : 1;
  EXPECT_GE(partial, 2);
  int silent = 0;
  for (const auto& song : catalogue.songs) silent += song.hasPreview ? 0 : 1;
  EXPECT_GE(silent, 2);
  // Every album held has its songs in track order starting at 1.
  auto& held = f.service.app().externalCatalog;
  for (const auto& album : catalogue.albums) {
    // Albums that only arrive with a loaded discography have no record yet, so looking them up
    // here would fail.
    if (!album.heldAtStart) continue;
    const auto record = held.albumBySource(kAppleMusic, album.sourceId);
    ASSERT_TRUE(record) << album.sourceId;
    int expected = 1;
    for (const auto& song : held.albumSongs(record->id))
      EXPECT_EQ(song.trackNumber, expected++) << album.sourceId;
    // expected ends one past the last track, so 3 means at least two songs.
    EXPECT_GE(expected, 3) << album.sourceId;
  }
}

TEST(AppleSearch, AnswersInTheCataloguesOwnShapeForTheAskedKinds) {
  DiscoveryFixture f;
  auto reply = f.alice.get("/api/music/apple/search?q=harbour&types=songs");
  ASSERT_EQ(reply.status(), 200) << reply.response.body;
  const auto& results = reply.result()["data"]["results"];
  // A kind that was not asked for is left out altogether, while one that was asked for and found
  // nothing comes back as an empty list, as the last search of this test shows.
  EXPECT_FALSE(results.contains("albums"));
  EXPECT_FALSE(results.contains("artists"));
  const auto& songs = results["songs"]["data"];
  ASSERT_FALSE(songs.empty());
  EXPECT_EQ(songs[0]["id"], "1440000101");
  EXPECT_EQ(songs[0]["type"], "songs");
  EXPECT_EQ(songs[0]["attributes"]["name"], "Harbour Lights");
  EXPECT_EQ(songs[0]["attributes"]["artistName"], "The Harbour Choir");
  // The artwork address keeps its size placeholders for the reader of the reply to fill in.
  EXPECT_NE(songs[0]["attributes"]["artwork"]["url"].get<std::string>().find("{w}x{h}"), std::string::npos);

  // Takes a copy of the results, because the reply they belong to is gone at the end of the
  // statement.
  auto every =
      f.alice.get("/api/music/apple/search?q=copper&types=songs,albums,artists").result()["data"]["results"];
  EXPECT_EQ(every["artists"]["data"][0]["id"], "900002");
  EXPECT_EQ(every["albums"]["data"][0]["id"], "1440000003");
  EXPECT_EQ(every["albums"]["data"][0]["attributes"]["artistName"], "Copperline");

  // %25%25 arrives as "%%". Percent signs are searched for literally and do not match everything.
  auto none = f.alice.get("/api/music/apple/search?q=%25%25&types=albums").result()["data"]["results"];
  EXPECT_TRUE(none["albums"]["data"].empty());
}

TEST(AppleSearch, RefusesAMissingQueryAndUnknownKinds) {
  DiscoveryFixture f;
  // In turn: no query, a query of one space, an unknown kind, an empty kind after a trailing
  // comma, and a limit of zero.
  for (const char* path :
       {"/api/music/apple/search?types=songs", "/api/music/apple/search?q=%20&types=songs",
        "/api/music/apple/search?q=ab&types=videos", "/api/music/apple/search?q=ab&types=songs,",
        "/api/music/apple/search?q=ab&types=songs&limit=0"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(f.alice.get(path).status(), 400);
  }
}

}  // namespace
}  // namespace velko::test
