/*
 * Sends requests to the catalogue's song, lyrics, play, like, save, release and search endpoints
 * and checks status, error code and JSON of the replies. Each test builds its own CatalogFixture,
 * so counts start at zero and no test depends on another. The fixture's clients stand for
 * different viewers: anonymous is signed out, pending is refused with 403 where alice and bob may
 * act. Changes made through one client are then read back through another, or straight from the
 * app's stores, to show what is shared and what belongs to one listener.
 */
#include "artwork.hpp"
#include "catalog_support.hpp"

namespace velko::test {
namespace {

// Track ids are appended directly to this prefix, so its closing slash has to stay.
const std::string kSongs = "/api/music/velko/songs/";

// The expected duration follows from the tempo: 52 bars of 4 beats are 208 beats, 208 * 60000 / 84
// is 148571 ms, and the tail of 2000 ms makes 150571.
TEST(TrackDetail, CarriesPlayableMediaCreditsAndTheViewersMarks) {
  CatalogFixture f;
  auto reply = f.anonymous.get(kSongs + "trk_salt_air");
  ASSERT_EQ(reply.status(), 200) << reply.response.body;
  // This reference points into the JSON held by reply, so reply has to stay alive and unchanged
  // for as long as track is used.
  const auto& track = reply.result()["track"];
  EXPECT_EQ(track["id"], "trk_salt_air");
  EXPECT_EQ(track["name"], "Salt Air");
  EXPECT_EQ(track["source"], "velko");
  EXPECT_EQ(track["music_url"], "http://127.0.0.1:8787/media/demo/audio/salt-air.ogg");
  // The {w} and {h} are literal text in the reply, left for the client to replace with the size it
  // wants.
  EXPECT_EQ(track["artwork_url"], "http://127.0.0.1:8787/media/demo/artwork/salt-air.svg?w={w}&h={h}");
  // 52 bars at 84 BPM and the two-second tail.
  EXPECT_EQ(track["duration_ms"], 150571);
  EXPECT_EQ(track["has_lyrics"], true);
  EXPECT_EQ(track["owner_id"], "usr_artist_marisol");
  EXPECT_EQ(track["owner"]["username"], "marisol");
  ASSERT_EQ(track["credits"].size(), 2u);
  EXPECT_EQ(track["credits"][0]["artist"]["display_name"], "Marisol Vega");
  EXPECT_EQ(track["credits"][0]["is_primary"], true);
  EXPECT_EQ(track["credits"][1]["artist"]["display_name"], "Ana Rui");
  EXPECT_EQ(track["credits"][1]["is_primary"], false);
  // The same list is served under two keys, and a change to one has to reach the other.
  EXPECT_EQ(track["artists"], track["credits"]);
  // A signed-out viewer gets both marks as false rather than a missing or null object.
  EXPECT_EQ(reply.result()["viewer"], (Json{{"isLiked", false}, {"isSaved", false}}));

  // The media URL the record names is really served.
  auto audio = f.anonymous.get("/media/demo/audio/salt-air.ogg");
  EXPECT_EQ(audio.status(), 200);
  EXPECT_EQ(audio.response.header("Content-Type"), "audio/ogg");
  // OggS is the signature that starts every Ogg page, so this shows that real audio came back and
  // not just the right header.
  EXPECT_EQ(audio.response.body.substr(0, 4), "OggS");

  f.alice.post(kSongs + "trk_salt_air/save");
  auto mine = f.alice.get(kSongs + "trk_salt_air");
  // The marks are those of the client that asks: alice's save sets isSaved for her and leaves
  // isLiked alone.
  EXPECT_EQ(mine.result()["viewer"], (Json{{"isLiked", false}, {"isSaved", true}}));
  EXPECT_EQ(mine.result()["track"]["save_count"], 1);
}

TEST(TrackDetail, ReportsOptionalFieldsAsNullAndUnknownTracksAsMissing) {
  CatalogFixture f;
  // The copy is deliberate in effect: the reply is a temporary that dies at the end of this
  // statement, so a reference into it would dangle. The same holds for bus below.
  const auto neon = f.anonymous.get(kSongs + "trk_neon_rain").result()["track"];
  EXPECT_TRUE(neon["bpm"].is_null());
  EXPECT_TRUE(neon["moment_url"].is_null());
  EXPECT_EQ(neon["has_lyrics"], false);
  const auto bus = f.anonymous.get(kSongs + "trk_night_bus").result()["track"];
  EXPECT_DOUBLE_EQ(bus["bpm"].get<double>(), 127.6);
  EXPECT_EQ(bus["explicit"], true);
  EXPECT_EQ(bus["release_date"], "2024-11-02");

  // The last two ids are escaped. %20 is a blank, and %2F a slash that makes an id beginning with
  // a real track's; neither may resolve to a track.
  for (const char* id : {"trk_nothing", "%20", "trk_low_tide%2Fx"}) {
    SCOPED_TRACE(id);
    auto missing = f.anonymous.get(kSongs + id);
    EXPECT_EQ(missing.status(), 404);
    EXPECT_EQ(missing.code(), "NOT_FOUND");
  }
}

TEST(TrackLyrics, AnswersTheStoredRecordOrTheNoLyricsCode) {
  CatalogFixture f;
  struct Case {
    const char* trackId;
    int status;
    const char* code;
    bool synced;
    const char* language;
    bool translated;
  };
  // The two 404 rows differ only in their code: a track that exists without lyrics has a code of
  // its own, while an unknown track gives the general NOT_FOUND. The 200 rows cover synced, synced
  // with a translation, and plain text only.
  const Case cases[] = {
      {"trk_low_tide", 200, "", true, "en", false},
      {"trk_salt_air", 200, "", true, "es", true},
      {"trk_paper_moons", 200, "", false, "en", false},
      {"trk_glass_garden", 404, "MUSIC_VELKO_SONG_LYRICS_NOT_FOUND", false, "", false},
      {"trk_unknown", 404, "NOT_FOUND", false, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trackId);
    auto reply = f.anonymous.get(kSongs + c.trackId + "/lyrics");
    ASSERT_EQ(reply.status(), c.status) << reply.response.body;
    if (c.status != 200) {
      EXPECT_EQ(reply.code(), c.code);
      // An error reply has no result, so reading the lyrics below would throw.
      continue;
    }
    const auto& lyrics = reply.result()["lyrics"];
    EXPECT_EQ(lyrics["is_synced"], c.synced);
    EXPECT_EQ(lyrics["original_language"], c.language);
    EXPECT_EQ(lyrics["has_translation"], c.translated);
    EXPECT_FALSE(lyrics["plain_text"].get<std::string>().empty());
    if (c.synced) {
      ASSERT_GT(lyrics["lyrics_json"].size(), 2u);
      // The length comes from the track endpoint, so the lyrics are checked against the same
      // duration a player is told.
      const auto duration =
          f.anonymous.get(kSongs + c.trackId).result()["track"]["duration_ms"].get<std::int64_t>();
      // Starting at -1 lets a first line at 0 ms pass the strict comparison.
      std::int64_t previous = -1;
      for (const auto& line : lyrics["lyrics_json"]) {
        EXPECT_GT(line["t"].get<std::int64_t>(), previous);  // lines in time order, within the track
        EXPECT_LT(line["t"].get<std::int64_t>(), duration);
        // After the loop this holds the time of the last line, which the final-third check uses.
        // For trk_salt_air, 150571 * 2 / 3 is 100380 in whole numbers, so its last line must start
        // later than that.
        previous = line["t"].get<std::int64_t>();
      }
      // Spread over the song, not bunched at its start: the last line comes in its final third.
      EXPECT_GT(previous, duration * 2 / 3);
    } else {
      // Unsynced lyrics still have their plain text, checked above; only the list of timed lines
      // is empty.
      EXPECT_TRUE(lyrics["lyrics_json"].empty());
    }
  }
  // The first line carries the Spanish words together with their English version, in keeping with
  // has_translation being true for this track.
  const auto spanish = f.anonymous.get(kSongs + "trk_salt_air/lyrics").result()["lyrics"]["lyrics_json"][0];
  EXPECT_EQ(spanish["o"], "Aire salado en mi pelo");
  EXPECT_EQ(spanish["e"], "Salt air in my hair");
}

// A report the service accepts. Every call returns a fresh object, so a test can change or drop
// one field and know that this field alone caused the result.
Json playBody() {
  return Json{{"listenMs", 30000}, {"source", "Tidal Lines"}, {"completed", false}, {"appVersion", "web"}};
}

TEST(TrackPlay, StoresThePlayWithItsListenerAndCountsIt) {
  CatalogFixture f;
  auto first = f.alice.post(kSongs + "trk_low_tide/play", playBody());
  ASSERT_EQ(first.status(), 201) << first.response.body;
  EXPECT_EQ(first.result()["play_count"], 1);
  auto body = playBody();
  body["listenMs"] = 45250;
  // With source left out the play is still accepted, and web_player is stored in its place, as
  // checked below.
  body.erase("source");
  EXPECT_EQ(f.bob.post(kSongs + "trk_low_tide/play", body).result()["play_count"], 2);

  // The endpoint answers only with a count, so the stored rows are read from the app itself. They
  // come back in the order in which they were reported.
  const auto plays = f.service.app().trackActivity.plays("trk_low_tide");
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].userId, f.aliceId);
  EXPECT_EQ(plays[0].listenMs, 30000);
  EXPECT_EQ(plays[0].source, "Tidal Lines");
  EXPECT_EQ(plays[0].appVersion, "web");
  EXPECT_EQ(plays[1].userId, f.bobId);
  EXPECT_EQ(plays[1].listenMs, 45250);
  EXPECT_EQ(plays[1].source, "web_player");
  EXPECT_EQ(f.anonymous.get(kSongs + "trk_low_tide").result()["track"]["play_count"], 2);
}

TEST(TrackPlay, RefusesBadReportsAndStoresNothing) {
  CatalogFixture f;
  struct Case {
    const char* name;
    Json patch;
    // A flag is needed because update can add or replace keys but cannot take one away.
    bool remove;  // drop listenMs instead of patching
  };
  // Each row spoils one field of a valid report. Numbers in text form and fractions are refused,
  // not converted. A day is 24 * 60 * 60 * 1000 = 86400000 ms, so 86400001 is one past it.
  const Case cases[] = {
      {"listenMs missing", Json::object(), true},
      {"listenMs negative", Json{{"listenMs", -1}}, false},
      {"listenMs as text", Json{{"listenMs", "30000"}}, false},
      {"listenMs fractional", Json{{"listenMs", 30000.5}}, false},
      {"listenMs beyond a day", Json{{"listenMs", 86400001}}, false},
      {"source not text", Json{{"source", 7}}, false},
      {"source too long", Json{{"source", std::string(201, 's')}}, false},
      {"completed not a flag", Json{{"completed", "no"}}, false},
      {"appVersion too long", Json{{"appVersion", std::string(65, 'v')}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto body = playBody();
    if (c.remove) body.erase("listenMs");
    // For the missing-field row the patch is an empty object, so this leaves the erased key out.
    body.update(c.patch);
    auto reply = f.alice.post(kSongs + "trk_low_tide/play", body);
    EXPECT_EQ(reply.status(), 400) << reply.response.body;
    EXPECT_EQ(reply.code(), "VALIDATION_FAILED");
  }
  // The request is built as usual and only its body is replaced, so the 400 comes from the broken
  // JSON and not from a missing cookie or marker.
  auto notJson = f.alice.build("POST", kSongs + "trk_low_tide/play");
  notJson.body = "{listenMs: 1";
  EXPECT_EQ(f.alice.send(notJson).status(), 400);

  struct Refusal {
    Client* client;
    const char* trackId;
    int status;
  };
  // The body is valid in all three rows, so who asks and which track is named decide the status:
  // signed out 401, pending 403, unknown track 404.
  const Refusal refusals[] = {
      {&f.anonymous, "trk_low_tide", 401}, {&f.pending, "trk_low_tide", 403}, {&f.alice, "trk_unknown", 404}};
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.status);
    EXPECT_EQ(r.client->post(kSongs + r.trackId + "/play", playBody()).status(), r.status);
  }
  // Twelve refused reports named this track, nine spoiled fields, one broken body and two refused
  // clients, and none of them may have been counted.
  EXPECT_EQ(f.service.app().trackActivity.playCount("trk_low_tide"), 0);
}

TEST(TrackMarks, LikeAndSaveAreIdempotentPerListenerWithCounts) {
  CatalogFixture f;
  struct Case {
    const char* on;
    const char* off;
    const char* flag;
    const char* count;
  };
  // Both rounds use the same track. Bob's like is still in place when the save round begins, yet
  // its count starts at 1, so the two kinds of mark are counted apart.
  const Case cases[] = {{"like", "unlike", "isLiked", "like_count"},
                        {"save", "unsave", "isSaved", "save_count"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.on);
    const auto path = kSongs + "trk_open_water/";
    auto first = f.alice.post(path + c.on);
    ASSERT_EQ(first.status(), 200) << first.response.body;
    EXPECT_EQ(first.result()[c.flag], true);
    EXPECT_EQ(first.result()[c.count], 1);
    EXPECT_EQ(f.alice.post(path + c.on).result()[c.count], 1);  // again: no change
    // The count goes 1, 1, 2 as alice marks twice and bob once, then 1, 1 as alice unmarks twice.
    // Repeating a call succeeds and changes nothing.
    EXPECT_EQ(f.bob.post(path + c.on).result()[c.count], 2);
    auto off = f.alice.post(path + c.off);
    EXPECT_EQ(off.result()[c.flag], false);
    EXPECT_EQ(off.result()[c.count], 1);
    EXPECT_EQ(f.alice.post(path + c.off).result()[c.count], 1);  // again: no change
    // Alice's removal takes away her own mark only; bob's is the one still counted.
    EXPECT_EQ(f.bob.get(kSongs + "trk_open_water").result()["viewer"][c.flag], true);
    EXPECT_EQ(f.alice.get(kSongs + "trk_open_water").result()["viewer"][c.flag], false);

    EXPECT_EQ(f.anonymous.post(path + c.on).status(), 401);
    EXPECT_EQ(f.pending.post(path + c.on).status(), 403);
    EXPECT_EQ(f.alice.post(kSongs + "trk_unknown/" + c.on).status(), 404);
  }
}

TEST(Release, ListsItsTracksInOrderWithTheOwner) {
  CatalogFixture f;
  auto reply = f.anonymous.get("/api/music/velko/releases/rel_tidal_lines");
  ASSERT_EQ(reply.status(), 200) << reply.response.body;
  const auto& album = reply.result()["album"];
  EXPECT_EQ(album["name"], "Tidal Lines");
  EXPECT_EQ(album["release_type"], "album");
  EXPECT_EQ(album["release_date"], "2025-06-13");
  EXPECT_EQ(album["track_count"], 3);
  // The album has a cover of its own, served like any other media.
  const std::string art = album["artwork_url"];
  EXPECT_EQ(art, "http://127.0.0.1:8787/media/demo/releases/rel_tidal_lines.svg?w={w}&h={h}");
  // The second argument of substr is a length, hence the subtraction. The host in front and the
  // size placeholders after the question mark are both cut off.
  auto cover = f.anonymous.get(art.substr(art.find("/media/"), art.find('?') - art.find("/media/")));
  EXPECT_EQ(cover.status(), 200);
  // The cover is drawn again here and compared byte by byte, so coverArtSvg must give the same
  // output for the same title and artist.
  EXPECT_EQ(cover.response.body, synth::coverArtSvg("Tidal Lines", "Marisol Vega"));
  EXPECT_EQ(reply.result()["owner"]["display_name"], "Marisol Vega");
  std::vector<std::string> ids;
  for (const auto& track : reply.result()["tracks"]) ids.push_back(track["id"]);
  // This is the album's own order. Sorting by id would put trk_paper_moons before trk_salt_air.
  EXPECT_EQ(ids, (std::vector<std::string>{"trk_low_tide", "trk_salt_air", "trk_paper_moons"}));
  EXPECT_EQ(f.anonymous.get("/api/music/velko/releases/rel_nothing").status(), 404);
}

// Returns the ids in the order served, so comparisons check ranking as well as content. A reply
// other than 200 is recorded as a failure and gives an empty list, because reading its missing
// result would throw.
std::vector<std::string> searchIds(Client& client, const std::string& target) {
  auto reply = client.get(target);
  EXPECT_EQ(reply.status(), 200) << target << " " << reply.response.body;
  std::vector<std::string> ids;
  if (reply.status() == 200)
    for (const auto& track : reply.result()["tracks"]) ids.push_back(track["id"]);
  return ids;
}

TEST(TrackSearch, MatchesNamesAndArtistsByPrefixOrWordIgnoringCase) {
  CatalogFixture f;
  using Ids = std::vector<std::string>;
  struct Case {
    std::string query;
    Ids expected;
  };
  // Queries are written percent-encoded: %20 is a blank, %25 a percent sign and %22 a quotation
  // mark. Pattern characters such as % and _ must be taken literally, or they would match the
  // whole catalogue. Empty, blank and overlong queries are answered with 200 and no tracks, not
  // with an error.
  const Case cases[] = {
      {"low", {"trk_low_tide"}},
      {"LOW%20t", {"trk_low_tide"}},
      {"tide", {"trk_low_tide"}},  // a later word of the name
      {"ide", {}},                 // inside a word: no match
      {"vega",
       {"trk_low_tide", "trk_open_water", "trk_paper_moons", "trk_salt_air"}},  // artist's second word
      {"ana", {"trk_salt_air"}},                                                // featured artist
      {"%25", {}},  // a literal percent sign matches nothing
      {"_", {}},
      {"%22quoted%22", {}},
      {"", {}},
      {"%20%20", {}},
      {std::string(500, 'a'), {}},
  };
  for (const auto& c : cases) {
    // Cut to 20 characters so that the 500-letter query does not flood the failure message.
    SCOPED_TRACE(c.query.substr(0, 20));
    EXPECT_EQ(searchIds(f.anonymous, "/api/music/velko/search?q=" + c.query), c.expected);
  }
  // Names that start with the text come before matches by a later word or by artist.
  EXPECT_EQ(searchIds(f.anonymous, "/api/music/velko/search?q=n"),
            (Ids{"trk_neon_rain", "trk_night_bus", "trk_quiet_engines"}));
  // The query vega alone finds four tracks, as listed above, so two results show that the limit
  // was applied.
  EXPECT_EQ(searchIds(f.anonymous, "/api/music/velko/search?q=vega&limit=2").size(), 2u);
  for (const char* limit : {"0", "51", "ten"})
    EXPECT_EQ(f.anonymous.get(std::string("/api/music/velko/search?q=a&limit=") + limit).status(), 400)
        << limit;
}

}  // namespace
}  // namespace velko::test
