/*
 * Reads single songs, albums and artists of the seeded Apple catalogue over HTTP and checks that
 * seeding twice changes nothing. AppleFixture seeds the catalogue for every test, but the preview
 * clips only where a test calls withMedia. All reads are made by a client that never signs in, so
 * these pages have to be open to anyone.
 */
#include "catalog/apple_catalogue.hpp"
#include "media_seed.hpp"
#include "seed.hpp"
#include "test_support.hpp"

namespace velko::test {
namespace {

// The order of the members matters: the client is built on the service, so the service has to come
// first.
struct AppleFixture {
  TestService service;
  Client client{service};
  AppleFixture() { seedAppleCatalog(service.app()); }
  // The preview clips, which the build made, in the media store as the demo seed puts them.
  void withMedia() { seedMedia(service.blobs()); }
};

TEST(AppleSong, AnswersTheSongWithItsArtistAlbumAndPlayablePreview) {
  AppleFixture f;
  // Needed because this test fetches the clip itself and not just its address.
  f.withMedia();
  auto reply = f.client.get("/api/music/apple/songs/1440000102");
  ASSERT_EQ(reply.status(), 200) << reply.response.body;
  const auto& track = reply.result()["track"];
  EXPECT_EQ(track["id"], "cat_song_1440000102");
  EXPECT_EQ(track["name"], "Lantern Song");
  EXPECT_EQ(track["source"], "apple_music");
  EXPECT_EQ(track["source_id"], "1440000102");
  EXPECT_EQ(track["release_date"], "2023-04-21");
  const std::string art = track["artwork_url"];
  EXPECT_NE(art.find("{w}x{h}"), std::string::npos);
  EXPECT_EQ(reply.result()["artist"]["name"], "The Harbour Choir");
  EXPECT_EQ(reply.result()["artist"]["source_id"], "900001");
  EXPECT_EQ(reply.result()["album"]["name"], "Harbour Lights");
  EXPECT_EQ(reply.result()["album"]["source_id"], "1440000001");

  const std::string preview = track["preview_url"];
  auto clip = f.client.get(preview.substr(preview.find("/media/")));
  ASSERT_EQ(clip.status(), 200);
  EXPECT_EQ(clip.response.header("Content-Type"), "audio/ogg");
  EXPECT_EQ(clip.response.body.substr(0, 4), "OggS");

  // A song without a preview carries the key with null, so readers can rely on its being there.
  EXPECT_TRUE(f.client.get("/api/music/apple/songs/1440000103").result()["track"]["preview_url"].is_null());
  // Ids that exist elsewhere must not match: a prefixed song id, an unknown number, a song's id
  // asked for as an album, and an album's id asked for as an artist.
  for (const char* missing : {"/api/music/apple/songs/cat_song_1440000102", "/api/music/apple/songs/0",
                              "/api/music/apple/albums/1440000102", "/api/music/apple/artists/1440000001"}) {
    SCOPED_TRACE(missing);
    EXPECT_EQ(f.client.get(missing).status(), 404);
  }
}

TEST(AppleAlbum, ListsItsSongsInTrackOrder) {
  AppleFixture f;
  auto reply = f.client.get("/api/music/apple/albums/1440000001");
  ASSERT_EQ(reply.status(), 200) << reply.response.body;
  EXPECT_EQ(reply.result()["album"]["track_count"], 3);
  EXPECT_EQ(reply.result()["artist"]["name"], "The Harbour Choir");
  std::vector<std::string> names;
  for (const auto& song : reply.result()["songs"]) {
    names.push_back(song["name"]);
    EXPECT_EQ(song["artist_name"], "The Harbour Choir");
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Harbour Lights", "Lantern Song", "Tidewater"}));
}

TEST(AppleArtist, CarriesSongsAlbumsAndWhetherTheDiscographyIsComplete) {
  AppleFixture f;
  struct Case {
    const char* sourceId;
    std::size_t songs;
    std::vector<std::string> albums;  // newest first
    bool full;
  };
  // One artist held in full and one held in part. The albums are compared as a vector, so their
  // order counts as well.
  const Case cases[] = {{"900001", 5, {"1440000002", "1440000001"}, true},
                        {"900002", 2, {"1440000003"}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sourceId);
    auto reply = f.client.get(std::string("/api/music/apple/artists/") + c.sourceId);
    ASSERT_EQ(reply.status(), 200) << reply.response.body;
    EXPECT_EQ(reply.result()["songs"].size(), c.songs);
    std::vector<std::string> albums;
    for (const auto& album : reply.result()["albums"]) albums.push_back(album["source_id"]);
    EXPECT_EQ(albums, c.albums);
    EXPECT_EQ(reply.result()["artist"]["has_full_discography"], c.full);
    EXPECT_NE(reply.result()["artist"]["image_url"].get<std::string>().find("{w}x{h}"), std::string::npos);
  }
}

TEST(AppleSeed, IsIdempotent) {
  AppleFixture f;
  // The fixture has already seeded once, so these are the counts that a second run has to leave
  // alone.
  const int songs = f.service.app().externalCatalog.songCount();
  const int albums = f.service.app().externalCatalog.albumCount();
  // Adds up the plays of every song in the catalogue. Marks are kept under the store's song id, so
  // the source id is converted first.
  auto plays = [&] {
    int total = 0;
    for (const auto& song : apple::standInCatalogue().songs)
      total += f.service.app().catalogMarks.playCount(apple::songId(song.sourceId));
    return total;
  };
  const int playsBefore = plays();
  EXPECT_GT(playsBefore, 0);  // the trending lists rank something from the start
  // The return value is the number of songs held, even when the run adds none.
  EXPECT_EQ(seedAppleCatalog(f.service.app()), songs);
  // Seeding that added its plays again would raise this total while the song and album counts
  // stayed right.
  EXPECT_EQ(plays(), playsBefore);
  EXPECT_EQ(f.service.app().externalCatalog.songCount(), songs);
  EXPECT_EQ(f.service.app().externalCatalog.albumCount(), albums);
}

}  // namespace
}  // namespace velko::test
