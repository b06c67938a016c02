/*
 * Seeds fresh test services with the demo data and checks the result, partly through a client's
 * requests and partly by reading the stores directly. Settings such as the demo password and the
 * bench switch are fixed before the service is built, because seeding receives only the app and
 * takes them from there. Several tests seed twice, since a repeated run must add no duplicates and
 * must leave a listener's own choices alone. The media tests also call the file seeding on a bare
 * blob store, to see which files it writes, replaces or refuses.
 */
#include "seed.hpp"

#include <map>
#include <set>

#include "test_support.hpp"

namespace velko::test {
namespace {

TEST(DemoSeed, CreatesTheDemoListenersWithTheConfiguredPassword) {
  // The settings are changed on a copy and handed to the constructor, so the password is in place
  // before seeding creates the accounts.
  auto settings = TestService::defaultSettings();
  settings.demoPassword = "Configured-pass-1";
  TestService service(settings);
  EXPECT_EQ(seedDemo(service.app()).accounts, 3);
  struct Case {
    const char* email;
    const char* username;
    // Expected value of emailVerified in the login reply. An unverified account can still log in
    // with status 200; only this flag tells it apart.
    bool verified;
  };
  const Case cases[] = {{"demo@velko.local", "demo", true},
                        {"second@velko.local", "second", true},
                        {"unverified@velko.local", "unverified", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.email);
    Client client(service);
    // Another password is tried first and must fail, which shows that the accounts really use the
    // one from the settings.
    EXPECT_EQ(client.logIn(c.email, "velko-demo-2026").status(), 401);
    auto reply = client.logIn(c.email, "Configured-pass-1");
    ASSERT_EQ(reply.status(), 200);
    EXPECT_EQ(reply.result()["user"]["username"], c.username);
    EXPECT_EQ(reply.result()["emailVerified"].get<bool>(), c.verified);
  }
}

TEST(DemoSeed, IsIdempotentAndKeepsIdsStable) {
  TestService service;
  seedDemo(service.app());
  // Read before the second run, so that the id and creation time below are compared with the
  // earlier row and a deleted and re-created account could be noticed.
  const auto first = service.app().users.byEmail("demo@velko.local");
  seedDemo(service.app());
  const auto again = service.app().users.byEmail("demo@velko.local");
  ASSERT_TRUE(first && again);
  EXPECT_EQ(first->id, "usr_demo");
  EXPECT_EQ(again->id, first->id);
  EXPECT_EQ(again->createdAt, first->createdAt);
  Client client(service);
  // Logging in after the second run shows that it left the password usable.
  EXPECT_EQ(client.logIn("demo@velko.local", service.app().settings().demoPassword).status(), 200);
}

TEST(DemoSeed, BenchListenersSignInVerifiedAndAreMadeOnce) {
  auto settings = TestService::defaultSettings();
  settings.demoPassword = "Configured-pass-1";
  TestService service(settings);
  // The result is the number of listeners asked for, not the number added: the second call also
  // returns 12. The lookup of number 13 is what shows that nobody was added beyond the range.
  EXPECT_EQ(seedBenchListeners(service.app(), 12), 12);
  EXPECT_EQ(seedBenchListeners(service.app(), 12), 12);  // a second call adds nobody
  EXPECT_FALSE(service.app().users.byEmail("bench.0013@velko.local"));
  // The first and last of the range, which pins numbering that starts at 1 and is padded to four
  // digits. The address has a dot before the number where the username has an underscore.
  for (const char* email : {"bench.0001@velko.local", "bench.0012@velko.local"}) {
    SCOPED_TRACE(email);
    Client client(service);
    auto reply = client.logIn(email, "Configured-pass-1");
    ASSERT_EQ(reply.status(), 200);
    EXPECT_TRUE(reply.result()["emailVerified"].get<bool>());
  }
  EXPECT_EQ(service.app().users.byEmail("bench.0012@velko.local")->username, "bench_0012");
}

}  // namespace
}  // namespace velko::test

#include <filesystem>

#include "artwork.hpp"
#include "demo_media_files.hpp"
#include "media/blob_store.hpp"
#include "media_seed.hpp"
#include "ogg_reader.hpp"

namespace velko::test {
namespace {

TEST(DemoMedia, SeededMediaIsServedWithAudioAndImageTypes) {
  TestService service;
  seedDemo(service.app());
  Client client(service);
  for (const auto& track : demoTracks()) {
    SCOPED_TRACE(track.id);
    auto request = client.build("GET", "/media/" + trackAudioKey(track));
    // Byte ranges include both ends, so 0-3 asks for four bytes and the answer is 206 with "OggS",
    // the marker that starts an Ogg page.
    request.headers["range"] = "bytes=0-3";
    auto head = client.send(request);
    EXPECT_EQ(head.status(), 206);
    EXPECT_EQ(head.response.header("Content-Type"), "audio/ogg");
    EXPECT_EQ(head.response.body, "OggS");
    auto art = client.get("/media/" + trackArtworkKey(track));
    EXPECT_EQ(art.status(), 200);
    EXPECT_EQ(art.response.header("Content-Type"), "image/svg+xml");
    // The artist lookup can return null; the expected cover is then drawn with an empty artist
    // name. The served image must equal the drawing byte for byte, so a change to the drawing code
    // without fresh seeding of the stored copy would show here.
    const auto* artist = findDemoArtist(track.primaryArtist);
    EXPECT_EQ(art.response.body, synth::coverArtSvg(track.title, artist ? artist->displayName : ""));
  }
}

TEST(DemoMedia, AFolderWithoutTheGeneratedFilesIsAClearErrorAndStoresNothing) {
  const auto empty = std::filesystem::temp_directory_path() / "velko-no-demo-media";
  // The folder has a fixed name in the temp directory and may remain from an earlier run;
  // create_directories accepts one that already exists. The test relies on it staying empty.
  std::filesystem::create_directories(empty);
  MemoryBlobStore blobs;
  try {
    seedMedia(blobs, empty.string());
    // Reached only if seeding did not throw. FAIL records the failure and returns from the test,
    // so the checks below are skipped.
    FAIL() << "seeding from an empty folder succeeded";
  } catch (const DemoMediaMissing& error) {
    const std::string message = error.what();
    // The message has to name the full path of the first file in the list and the tool that makes
    // the files, so that whoever reads it knows what to do.
    EXPECT_NE(message.find((empty / demoMediaFiles().front().key).string()), std::string::npos) << message;
    EXPECT_NE(message.find("make_demo_media"), std::string::npos) << message;
  }
  // A size that tests false means the key is absent. Checking every key rules out a run that
  // stored some files before it noticed a missing one.
  for (const auto& file : demoMediaFiles()) EXPECT_FALSE(blobs.size(file.key));
}

// Size is what decides between replacing and keeping. The first blob differs in length from the
// built file and is overwritten; the second holds only 'x' characters but has the right length, so
// it is left alone. A new rendering with exactly the old length would therefore not replace the
// stored one.
TEST(DemoMedia, AnOlderRenderingOfAnotherSizeIsReplacedAndAnUpToDateOneKept) {
  MemoryBlobStore blobs;
  const auto& files = demoMediaFiles();
  ASSERT_GE(files.size(), 2u);
  blobs.write(files[0].key, "an older, shorter rendering");
  const auto builtSize = std::filesystem::file_size(builtDemoMediaFolder() + "/" + files[1].key);
  const std::string sameSize(builtSize, 'x');
  blobs.write(files[1].key, sameSize);
  // The result counts the whole list of files, including the one that was kept, so it does not
  // tell how many were written.
  EXPECT_EQ(seedMedia(blobs), static_cast<int>(files.size()));
  EXPECT_EQ(blobs.size(files[0].key),
            std::filesystem::file_size(builtDemoMediaFolder() + "/" + files[0].key));
  EXPECT_EQ(blobs.read(files[1].key, 0, builtSize), sameSize);
}

TEST(DemoSeed, ListenersAndArtistAccountsHaveTheirPortraits) {
  TestService service;
  seedDemo(service.app());
  Client client(service);
  for (const auto& person : demoPeople()) {
    SCOPED_TRACE(person.username);
    const auto user = service.app().users.byUsername(person.username);
    ASSERT_TRUE(user);
    // An empty optional never equals a key, so this assertion also guards the dereference of
    // avatarKey below.
    ASSERT_EQ(user->avatarKey, avatarKey(person.username));
    auto picture = client.get("/media/" + *user->avatarKey);
    EXPECT_EQ(picture.status(), 200);
    EXPECT_EQ(picture.response.header("Content-Type"), "image/svg+xml");
    EXPECT_EQ(picture.response.body, synth::portraitSvg(person.displayName));
  }
}

// Seeds, alters three accounts, then seeds again. The two whose key was set to NULL must get their
// default portrait back, while the one pointing to another picture keeps it. Only the keys are
// compared; no picture is stored under the chosen one.
TEST(DemoSeed, AccountsSeededWithoutAPortraitGetOneAndAChosenPictureStays) {
  TestService service;
  seedDemo(service.app());
  service.app().users.setAvatarKey("usr_second", "avatars/usr_second/chosen.jpg");
  service.app().db().exec(
      "UPDATE users SET avatar_key = NULL WHERE id IN ('usr_demo', 'usr_artist_marisol')");
  seedDemo(service.app());
  EXPECT_EQ(service.app().users.byId("usr_demo")->avatarKey, avatarKey("demo"));
  EXPECT_EQ(service.app().users.byId("usr_artist_marisol")->avatarKey, avatarKey("marisol"));
  EXPECT_EQ(service.app().users.byId("usr_second")->avatarKey, "avatars/usr_second/chosen.jpg");
}

}  // namespace
}  // namespace velko::test

namespace velko::test {
namespace {

TEST(DemoSeed, CatalogueTracksPlayFromDistinctAudioAndSomeHaveLyrics) {
  TestService service;
  const auto summary = seedDemo(service.app());
  EXPECT_EQ(summary.tracks, 12);  // eight songs and the four parts of the gapless album
  Client client(service);
  // Holds whole response bodies. Equal recordings would collapse into one entry, so a size of 8 at
  // the end proves that the eight songs have different audio.
  std::set<std::string> audio;
  int withLyrics = 0;
  for (const char* id : {"trk_low_tide", "trk_night_bus", "trk_glass_garden", "trk_salt_air",
                         "trk_paper_moons", "trk_neon_rain", "trk_quiet_engines", "trk_open_water"}) {
    SCOPED_TRACE(id);
    auto reply = client.get(std::string("/api/music/velko/songs/") + id);
    ASSERT_EQ(reply.status(), 200);
    const auto& track = reply.result()["track"];
    const std::string url = track["music_url"];
    // The client takes a path, so whatever stands before "/media/" in the URL is cut off.
    auto media = client.get(url.substr(url.find("/media/")));
    ASSERT_EQ(media.status(), 200);
    EXPECT_EQ(media.response.header("Content-Type"), "audio/ogg");
    // The stream decodes to the stated duration, which is between two and four minutes.
    OggReader reader(media.response.body);
    ASSERT_TRUE(reader.opened());
    // Integer division drops the fraction, and the comparison is exact, so the stated duration
    // must be rounded down too. At a rate of 48000, for example, 5760500 frames give 120010 ms,
    // not 120010.4.
    EXPECT_EQ(reader.frames() * 1000 / reader.rate(), track["duration_ms"].get<std::int64_t>());
    EXPECT_GE(track["duration_ms"].get<std::int64_t>(), 120000);
    EXPECT_LE(track["duration_ms"].get<std::int64_t>(), 240000);
    audio.insert(media.response.body);
    const std::string art = track["artwork_url"];
    EXPECT_NE(art.find("{w}"), std::string::npos);
    // The second argument of substr is a length, hence the subtraction: it keeps the path from
    // "/media/" up to the '?' and leaves out the query, which the image can be fetched without.
    EXPECT_EQ(client.get(art.substr(art.find("/media/"), art.find('?') - art.find("/media/"))).status(), 200);
    if (track["has_lyrics"].get<bool>()) ++withLyrics;
  }
  EXPECT_EQ(audio.size(), 8u);
  EXPECT_EQ(withLyrics, 4);
}

TEST(DemoSeed, DemoListenerHasPlaylistsLikesAndSavesAndASecondRunKeepsThem) {
  TestService service;
  EXPECT_EQ(seedDemo(service.app()).playlists, 5);
  Client demo(service);
  ASSERT_EQ(demo.logIn("demo@velko.local", service.app().settings().demoPassword).status(), 200);
  auto mine = demo.get("/api/me/playlists");
  ASSERT_EQ(mine.status(), 200);
  std::map<std::string, int> counts;
  for (const auto& p : mine.result()["playlists"]) counts[p["name"]] = p["track_count"];
  // Comparing the whole map also fails on an extra or missing playlist. Three of the five seeded
  // playlists belong to this listener; one more is found under second below.
  EXPECT_EQ(counts, (std::map<std::string, int>{
                        {"Evening Drive", 5}, {"Everything, Twice Over", 40}, {"Sketches", 2}}));
  // Four of the service's own tracks and three Apple Music songs liked; three and two saved.
  EXPECT_EQ(demo.get("/api/music/me/liked?limit=50").result()["songs"].size(), 7u);
  EXPECT_EQ(demo.get("/api/music/me/saved?limit=50").result()["songs"].size(), 5u);

  // Counts that grew on a second run would show here, as 80 tracks instead of 40 or 14 liked songs
  // instead of 7. The client keeps its login across the run.
  seedDemo(service.app());
  EXPECT_EQ(demo.get("/api/playlists/pl_demo_everything").result()["playlist"]["track_count"], 40);
  EXPECT_EQ(demo.get("/api/music/me/liked?limit=50").result()["songs"].size(), 7u);
  // The artists' accounts exist for their profiles but accept no password.
  Client artist(service);
  EXPECT_EQ(artist.logIn("marisol@artists.velko.local", service.app().settings().demoPassword).status(), 401);
  // The login above was refused, so this request is made without an account and shows what a
  // visitor can see of second's playlists.
  EXPECT_EQ(artist.get("/api/users/second/playlists").result()["playlists"].size(), 1u);
}

}  // namespace
}  // namespace velko::test

namespace velko::test {
namespace {

TEST(BenchSeed, OnlyTheBenchSettingAddsTheLargePlaylists) {
  TestService plain;
  seedDemo(plain.app());
  EXPECT_FALSE(plain.app().playlists.find("pl_bench_100"));
  EXPECT_FALSE(plain.app().playlists.find("pl_bench_10000"));

  auto settings = TestService::defaultSettings();
  settings.seedBenchPlaylists = true;
  TestService bench(settings);
  seedDemo(bench.app());
  // If the items were appended again, the counts below would be 200 and 20000.
  seedDemo(bench.app());  // a second start adds nothing
  struct Case {
    const char* id;
    int items;
  };
  for (const auto& c : {Case{"pl_bench_100", 100}, Case{"pl_bench_10000", 10000}}) {
    SCOPED_TRACE(c.id);
    const auto playlist = bench.app().playlists.find(c.id);
    ASSERT_TRUE(playlist);
    EXPECT_EQ(playlist->ownerId, "usr_demo");
    EXPECT_EQ(bench.app().playlists.itemCount(c.id), c.items);
  }
}

TEST(BenchSeed, PagingThroughTenThousandItemsAtTheDefaultSizeSeesEachOnceInOrder) {
  auto settings = TestService::defaultSettings();
  settings.seedBenchPlaylists = true;
  TestService service(settings);
  seedDemo(service.app());
  // The large playlist repeats the catalogue in this order: position p holds trackIds[p % size],
  // so the item after the last track starts again with the first. The list is read after seeding,
  // once the tracks exist.
  const auto trackIds = service.app().catalog.trackIds();
  Client demo(service);
  ASSERT_EQ(demo.logIn("demo@velko.local", service.app().settings().demoPassword).status(), 200);

  // Runs on across pages and is never reset, so an item that is skipped, repeated or out of order
  // fails the position check at once, also where two pages meet.
  std::int64_t expected = 0;
  std::string cursor;
  int pages = 0;
  for (;;) {
    // The first request has no cursor and gets the default page size. Later ones paste the cursor
    // into the URL unencoded, so it must consist of characters that a query can carry as they are.
    auto reply = demo.get("/api/playlists/pl_bench_10000" + (cursor.empty() ? "" : "?cursor=" + cursor));
    ASSERT_EQ(reply.status(), 200);
    const auto& playlist = reply.result()["playlist"];
    ASSERT_EQ(playlist["track_count"], 10000);
    ++pages;
    for (const auto& item : playlist["items"]) {
      ASSERT_EQ(item["position"], expected);
      ASSERT_EQ(item["track"]["id"], trackIds[expected % trackIds.size()]);
      ++expected;
    }
    // The loop must end here on the last page, before nextCursor is read as a string.
    if (!playlist["pagination"]["hasMore"].get<bool>()) break;
    cursor = playlist["pagination"]["nextCursor"];
  }
  EXPECT_EQ(expected, 10000);
  // Division rounded up: 10029 / 30 gives 334, that is 333 full pages with 9990 items and a last
  // one with 10. A change to the default page size of 30 breaks this line.
  EXPECT_EQ(pages, (10000 + 29) / 30);
}

}  // namespace
}  // namespace velko::test

namespace velko::test {
namespace {

TEST(DemoSeed, TheDemoListenerOwnsATrackWithThreadsAPinnedAndAHiddenComment) {
  TestService service;
  const auto summary = seedDemo(service.app());
  EXPECT_GT(summary.comments, 8);
  Client demo(service);
  ASSERT_EQ(demo.logIn("demo@velko.local", service.app().settings().demoPassword).status(), 200);
  const std::string comments = "/api/music/velko/songs/trk_demo_porch_sketch/comments";
  auto owner = demo.get(comments);
  ASSERT_EQ(owner.status(), 200) << owner.response.body;
  const auto& list = owner.result()["comments"];
  EXPECT_EQ(list[0]["id"], "cmt_demo_pinned");
  // Indexed by id so the checks do not depend on the order of the list. at() throws for a missing
  // id, which fails the test instead of comparing with an inserted null.
  std::map<std::string, Json> byId;
  for (const auto& c : list) byId[c["id"]] = c;
  EXPECT_EQ(byId.at("cmt_demo_hidden")["is_hidden"], true);
  EXPECT_EQ(byId.at("cmt_demo_gif")["content"]["gif"]["url"].is_string(), true);
  EXPECT_EQ(byId.at("cmt_demo_shared")["content"]["track"]["title"], "Low Tide");
  EXPECT_EQ(byId.at("cmt_demo_thread")["reply_count"], 3);
  auto replies = demo.get(comments + "/cmt_demo_thread/replies").result()["comments"];
  EXPECT_EQ(replies[1]["reply_to_user"]["username"], "demo");

  Client second(service);
  ASSERT_EQ(second.logIn("second@velko.local", service.app().settings().demoPassword).status(), 200);
  // The track's owner sees the hidden comment and this listener does not, so the list is shorter
  // by exactly one.
  EXPECT_EQ(second.get(comments).result()["comments"].size(), list.size() - 1);
  // A second run adds nothing.
  EXPECT_EQ(seedDemo(service.app()).comments, 0);
}

TEST(DemoSeed, TheNewestPostsHaveCommentThreadsCountedOnThePost) {
  TestService service;
  seedDemo(service.app());
  Client visitor(service);
  ASSERT_EQ(visitor.logIn("second@velko.local", service.app().settings().demoPassword).status(), 200);
  auto detail = visitor.get("/api/posts/pst_048");
  ASSERT_EQ(detail.status(), 200) << detail.response.body;
  // The count covers replies too: two top-level comments and two replies make 4, while the comment
  // list below returns just the two top-level ones.
  EXPECT_EQ(detail.result()["post"]["comment_count"], 4);
  auto list = visitor.get("/api/posts/pst_048/comments");
  ASSERT_EQ(list.status(), 200) << list.response.body;
  ASSERT_EQ(list.result()["comments"].size(), 2u);
  EXPECT_EQ(list.result()["comments"][0]["reply_count"], 2);
  auto replies = visitor.get("/api/posts/pst_048/comments/cmt_post_48_b/replies").result()["comments"];
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(replies[1]["reply_to_user"]["username"], "demo");
  // A second run leaves the count as it was.
  seedDemo(service.app());
  // The count is checked again because a second run that counted the same comments once more would
  // raise it to 8.
  EXPECT_EQ(visitor.get("/api/posts/pst_048").result()["post"]["comment_count"], 4);
}

}  // namespace
}  // namespace velko::test
