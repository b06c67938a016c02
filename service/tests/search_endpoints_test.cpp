/*
 * Sends requests to the search and suggestion endpoints and checks the JSON that comes back: how
 * kinds are mixed, how the query text is normalised, whom a block hides and which limits are
 * refused. A DiscoveryFixture supplies the service with its listeners alice and bob; some tests
 * add playlists, tracks or blocks straight through the stores and then read the effect through a
 * client. That state lives in the fixture, so every test builds its own, and the block test builds
 * one per case.
 */
#include <algorithm>
#include <tuple>

#include "discovery_support.hpp"

namespace velko::test {
namespace {

TEST(SearchSuggestions, MixKindsSoThatEachKindWithAMatchShowsBeforeAnyRepeats) {
  DiscoveryFixture f;
  auto reply = f.alice.get("/api/search/suggestions?q=ha&limit=12");
  ASSERT_EQ(reply.status(), 200) << reply.response.body;
  const auto& list = reply.result()["suggestions"];
  // Stops the test on a short list, because the iterator range over the first four types and
  // list[3] below would otherwise run past the end.
  ASSERT_EQ(list.size(), 12u);
  const auto types = fieldOf(list, "type");
  // First round: one of every kind that matches "ha" (artists, Apple songs and albums, the badge).
  EXPECT_EQ(std::vector<std::string>(types.begin(), types.begin() + 4),
            (std::vector<std::string>{"artist", "track", "album", "badge"}));
  for (const auto& s : list) {
    SCOPED_TRACE(s.dump());
    EXPECT_TRUE(s["id"].is_string());
    EXPECT_TRUE(s["title"].is_string());
    EXPECT_TRUE(s["payload"].is_object());
    if (s["type"] == "track" || s["type"] == "album" || s["type"] == "artist") {
      EXPECT_EQ(s["payload"]["source"], "apple_music");
      EXPECT_TRUE(s["payload"]["source_id"].is_string());
    }
  }
  const auto badge = list[3];
  EXPECT_EQ(badge["title"], "Harbour");
  EXPECT_EQ(badge["subtitle"], "Popular search");

  // Three is fewer than the four kinds that match, so here the limit cuts the list inside the
  // first round.
  auto small = f.alice.get("/api/search/suggestions?q=ha&limit=3");
  EXPECT_EQ(small.result()["suggestions"].size(), 3u);
}

TEST(SearchSuggestions, CoverTheServicesOwnTracksProfilesAndPlaylists) {
  DiscoveryFixture f;
  f.service.app().playlists.insert(
      PlaylistRecord{"pl_n", f.aliceId, "Night Walks", "", "public", std::nullopt, 1, 1});
  auto reply = f.alice.get("/api/search/suggestions?q=n");
  ASSERT_EQ(reply.status(), 200);
  const auto& list = reply.result()["suggestions"];
  std::map<std::string, Json> firstOfType;
  // emplace keeps the entry already stored for a type, so the map ends up with the earliest
  // suggestion of each type. The count checks come before operator[], which would quietly insert a
  // null for a type that is absent.
  for (const auto& s : list) firstOfType.emplace(s["type"], s);
  ASSERT_TRUE(firstOfType.count("velko_track"));
  EXPECT_EQ(firstOfType["velko_track"]["payload"]["source"], "velko");
  ASSERT_TRUE(firstOfType.count("playlist"));
  EXPECT_EQ(firstOfType["playlist"]["title"], "Night Walks");
  EXPECT_EQ(firstOfType["playlist"]["subtitle"], "alice");

  auto people = f.alice.get("/api/search/suggestions?q=bo").result()["suggestions"];
  ASSERT_FALSE(people.empty());
  EXPECT_EQ(people[0]["type"], "profile");
  EXPECT_EQ(people[0]["subtitle"], "@bob");
  EXPECT_EQ(people[0]["payload"]["username"], "bob");
}

TEST(Search, AnswersSixListsAndTheQueryAsUnderstood) {
  DiscoveryFixture f;
  // The query decodes to "  harbour  lights ": the outer spaces are dropped and the inner pair
  // becomes one, giving "harbour lights".
  auto reply = f.alice.get("/api/search?q=%20%20harbour%20%20lights%20&perTypeLimit=10");
  ASSERT_EQ(reply.status(), 200) << reply.response.body;
  EXPECT_EQ(reply.result()["query"], "harbour lights");
  const auto& results = reply.result()["results"];
  // A null is not an array, so a kind without matches must still answer with an empty list.
  for (const char* list : {"profiles", "artists", "velkoTracks", "tracks", "albums", "playlists"})
    EXPECT_TRUE(results[list].is_array()) << list;
  ASSERT_FALSE(results["tracks"].empty());
  const auto& song = results["tracks"][0];
  EXPECT_EQ(song["name"], "Harbour Lights");
  EXPECT_EQ(song["artist"]["name"], "The Harbour Choir");
  EXPECT_EQ(song["source"], "apple_music");
  EXPECT_EQ(song["source_id"], "1440000101");
  EXPECT_EQ(results["albums"][0]["source_id"], "1440000001");
  EXPECT_EQ(results["albums"][0]["artist"]["name"], "The Harbour Choir");

  // Upper case finds both the track, whose name starts with the word, and "The Low Country", where
  // it is a later word.
  auto velko = f.alice.get("/api/search?q=LOW").result()["results"];
  EXPECT_EQ(fieldOf(velko["velkoTracks"], "id"), (std::vector<std::string>{"trk_low_tide"}));
  EXPECT_EQ(fieldOf(velko["artists"], "name"), (std::vector<std::string>{"The Low Country"}));

  // The limit holds for each list separately, not for their sum. Shorter lists pass too, since a
  // kind may have fewer than two matches.
  auto limited = f.alice.get("/api/search?q=a&perTypeLimit=2").result()["results"];
  for (const auto& [name, list] : limited.items()) EXPECT_LE(list.size(), 2u) << name;
}

TEST(Search, HostileTextAnswersNormally) {
  DiscoveryFixture f;
  const std::string longText(500, 'q');
  // The encoded text is pasted into the URL unchanged, so it must already be percent-encoded;
  // understood is what the reply must echo after decoding, trimming and cutting. The 500-character
  // text, for example, comes back as 100.
  struct Case {
    std::string encoded;
    std::string understood;
    std::size_t tracks;  // Apple Music songs found
  };
  const Case cases[] = {
      {"%22night%22", "\"night\"", 0},
      {"%27%20OR%201%3D1%20--", "' OR 1=1 --", 0},
      {"%25", "%", 0},
      {"_", "_", 0},
      {"%5C", "\\", 0},
      {"100%25", "100%", 2},  // the songs of "Wren 100%"
      {longText, std::string(100, 'q'), 0},
      {"", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.understood);
    for (const char* path : {"/api/search?q=", "/api/search/suggestions?q="}) {
      auto reply = f.alice.get(path + c.encoded);
      ASSERT_EQ(reply.status(), 200) << reply.response.body;
      EXPECT_EQ(reply.result()["query"], c.understood);
    }
    // The echoed query alone would not show a wildcard at work. If "%" or "_" matched like a
    // pattern, songs would turn up here instead of none.
    EXPECT_EQ(f.alice.get("/api/search?q=" + c.encoded).result()["results"]["tracks"].size(), c.tracks);
  }
}

// A block in either direction hides each from the other's search: the person, and what they own.
TEST(Search, HidesBlockedListenersAndWhatTheyOwnBothWays) {
  struct Case {
    const char* name;
    bool aliceBlocksBob;
    bool bobBlocksAlice;
  };
  const Case cases[] = {
      {"no block", false, false}, {"bob blocked alice", false, true}, {"alice blocked bob", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Blocks and inserted rows stay in the service, so a shared fixture would carry one case's
    // block into the next.
    DiscoveryFixture f;
    auto& app = f.service.app();
    app.playlists.insert(
        PlaylistRecord{"pl_bobcat", f.bobId, "Bobcat Beats", "", "public", std::nullopt, 1, 1});
    app.playlists.addItem("pli_bobcat", "pl_bobcat", "trk_night_bus", 1);
    TrackRecord track;
    track.id = "trk_bobcat";
    track.ownerId = f.bobId;
    track.name = "Bobcat Song";
    app.catalog.upsertTrack(track);
    if (c.aliceBlocksBob) app.social.block(f.aliceId, f.bobId, f.service.now());
    if (c.bobBlocksAlice) app.social.block(f.bobId, f.aliceId, f.service.now());
    const bool visible = !c.aliceBlocksBob && !c.bobBlocksAlice;

    const auto ids = [](const Json& list) { return fieldOf(list, "id"); };
    const auto has = [](const std::vector<std::string>& list, const std::string& id) {
      return std::find(list.begin(), list.end(), id) != list.end();
    };
    // Both tuples need the same type to form one braced list; the names decay to const char*, so
    // their different lengths do not matter. The client is held by pointer, so the requests go
    // through the fixture's own clients.
    for (auto [viewer, otherName, otherId] :
         {std::tuple{&f.alice, "bob", f.bobId}, std::tuple{&f.bob, "alice", f.aliceId}}) {
      SCOPED_TRACE(std::string("looking for ") + otherName);
      auto people = viewer->get(std::string("/api/search?q=") + otherName).result()["results"];
      EXPECT_EQ(has(ids(people["profiles"]), otherId), visible);
      auto suggested = viewer->get(std::string("/api/search/suggestions?q=") + otherName).result();
      // Looking for the user id matters here: "bob" also matches Bobcat Beats and Bobcat Song, so
      // a non-empty list would not show that the person was found.
      EXPECT_EQ(has(ids(suggested["suggestions"]), otherId), visible);
    }
    // Bob owns both rows, so only alice's view is checked. Either direction of the block must hide
    // them from her.
    auto owned = f.alice.get("/api/search?q=bobcat").result()["results"];
    EXPECT_EQ(has(ids(owned["playlists"]), "pl_bobcat"), visible);
    EXPECT_EQ(has(ids(owned["velkoTracks"]), "trk_bobcat"), visible);
    auto suggested = ids(f.alice.get("/api/search/suggestions?q=bobcat").result()["suggestions"]);
    EXPECT_EQ(has(suggested, "pl_bobcat"), visible);
    EXPECT_EQ(has(suggested, "trk_bobcat"), visible);
  }
}

// A limit of 0, one of 51 and text that is not a number are answered with 400, not clamped or
// replaced by a default.
TEST(Search, RefusesLimitsOutOfRange) {
  DiscoveryFixture f;
  for (const char* path :
       {"/api/search?q=a&perTypeLimit=0", "/api/search?q=a&perTypeLimit=51", "/api/search?q=a&perTypeLimit=x",
        "/api/search/suggestions?q=a&limit=0", "/api/search/suggestions?q=a&limit=many"}) {
    SCOPED_TRACE(path);
    auto reply = f.alice.get(path);
    EXPECT_EQ(reply.status(), 400);
    EXPECT_FALSE(reply.success());
  }
}

}  // namespace
}  // namespace velko::test
