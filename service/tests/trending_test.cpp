/*
 * Tests the ranking of catalog songs, albums and artists by recent activity, first on the
 * repository and then through the endpoints. Rows run by score, then creation time, then id, all
 * descending, and those three values of a page's last row form the cursor for the next page. The
 * tests walk the pages to the end and compare the ids with those of one large page, so a skipped,
 * repeated or misplaced row shows up. Scores are checked as gains between two snapshots.
 */
#include <algorithm>
#include <map>

#include "discovery_support.hpp"

namespace velko::test {
namespace {

constexpr std::int64_t kDay = 24LL * 3600 * 1000;

std::vector<std::string> idsOf(const std::vector<TrendingEntry>& rows) {
  std::vector<std::string> ids;
  for (const auto& row : rows) ids.push_back(row.id);
  return ids;
}

// Pages through the repository with the cursor of each page's last entry.
std::vector<TrendingEntry> pageThrough(CatalogTrendingRepo& repo, CatalogTarget target, std::int64_t since,
                                       int size) {
  std::vector<TrendingEntry> all;
  std::optional<TrendingCursor> after;
  for (;;) {
    const auto page = repo.page(target, since, after, size);
    all.insert(all.end(), page.begin(), page.end());
    // A page that is not full is the last one. If the total is a multiple of size, one more, empty
    // page is fetched, and returning here keeps back() from being called on it.
    if (static_cast<int>(page.size()) < size) return all;
    // All three sort values are needed, or rows that tie with the last one could be skipped or
    // repeated.
    after = TrendingCursor{page.back().score, page.back().createdAt, page.back().id};
  }
}

TEST(TrendingRepo, TiesOfScoreAndTimeAreBrokenByIdAcrossPages) {
  TestService service;
  auto& app = service.app();
  // Inserted out of order, so the expected result cannot come from insertion order.
  for (const char* id : {"s_c", "s_a", "s_e", "s_b", "s_d"}) {
    ExternalSong song;
    song.id = id;
    song.sourceId = id;
    song.name = id;
    song.createdAt = 1000;  // all the same
    app.externalCatalog.upsertSong(song);
  }
  // Five rows at size 2 come as e d, c b and a, so both page breaks fall inside the tie and only
  // the id can tell where to go on.
  const auto pages = pageThrough(app.catalogTrending, CatalogTarget::Song, 0, 2);
  EXPECT_EQ(idsOf(pages), (std::vector<std::string>{"s_e", "s_d", "s_c", "s_b", "s_a"}));
}

// Score of every record of a kind over a window.
std::map<std::string, std::int64_t> scores(App& app, CatalogTarget target, std::int64_t since) {
  // The lookups with at() further down throw on an absent id, so a record has to be listed here
  // even before it gains any activity.
  std::map<std::string, std::int64_t> byId;
  for (const auto& row : app.catalogTrending.page(target, since, std::nullopt, 1000))
    byId[row.id] = row.score;
  return byId;
}

TEST(TrendingRepo, ScoresCountOnlyActivityInsideTheWindow) {
  DiscoveryFixture f;
  auto& app = f.service.app();
  // Read once, so that both snapshots use the same window starts.
  const auto now = app.now();
  const auto fortnight = now - 14 * kDay;
  const auto month = now - 30 * kDay;
  struct Snapshot {
    std::map<std::string, std::int64_t> songs, songsMonth, albums, artists;
  };
  auto snapshot = [&] {
    return Snapshot{scores(app, CatalogTarget::Song, fortnight), scores(app, CatalogTarget::Song, month),
                    scores(app, CatalogTarget::Album, fortnight),
                    scores(app, CatalogTarget::Artist, fortnight)};
  };
  // Taken before any activity is added: the cases compare gains, so whatever the fixture already
  // holds does not matter.
  const auto before = snapshot();

  // Old plays of one song; a like, a save and fresh plays of another; a follow of an artist.
  for (int i = 0; i < 9; ++i)
    app.catalogMarks.recordPlay("cat_song_1440000102", std::nullopt, now - 20 * kDay);
  app.catalogMarks.mark(CatalogMark::Like, CatalogTarget::Song, f.aliceId, "cat_song_1440000302", now);
  app.catalogMarks.mark(CatalogMark::Save, CatalogTarget::Song, f.aliceId, "cat_song_1440000302", now);
  for (int i = 0; i < 5; ++i) app.catalogMarks.recordPlay("cat_song_1440000302", std::nullopt, now - kDay);
  app.catalogMarks.mark(CatalogMark::Follow, CatalogTarget::Artist, f.bobId, "cat_artist_900003", now);
  const auto after = snapshot();

  struct Case {
    const char* label;
    // References into before and after, which must outlive the cases.
    const std::map<std::string, std::int64_t>& was;
    const std::map<std::string, std::int64_t>& is;
    const char* id;
    std::int64_t gained;
  };
  // The nine plays are 20 days old, so they add 0 over 14 days and 9 over 30. The other song gains
  // 1 for the like, 1 for the save and 5 for the plays, 7 in all, and its album and artist gain
  // the same 7. A follow adds 1.
  const Case cases[] = {
      {"old plays, 14 days", before.songs, after.songs, "cat_song_1440000102", 0},
      {"old plays, 30 days", before.songsMonth, after.songsMonth, "cat_song_1440000102", 9},
      {"fresh song", before.songs, after.songs, "cat_song_1440000302", 7},
      {"its album", before.albums, after.albums, "cat_album_1440000003", 7},
      {"its artist", before.artists, after.artists, "cat_artist_900002", 7},
      {"followed artist", before.artists, after.artists, "cat_artist_900003", 1},
      {"untouched album", before.albums, after.albums, "cat_album_1440000001", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.is.at(c.id) - c.was.at(c.id), c.gained) << c.label;
}

TEST(TrendingRepo, PagingSeesEveryRecordOnceInRankOrder) {
  DiscoveryFixture f;
  auto& repo = f.service.app().catalogTrending;
  const auto since = f.service.now() - 14 * kDay;
  for (auto target : {CatalogTarget::Song, CatalogTarget::Album, CatalogTarget::Artist}) {
    SCOPED_TRACE(targetName(target));
    const auto whole = repo.page(target, since, std::nullopt, 1000);
    // Size 1 puts a page break after every row; the other sizes move the breaks to different
    // places.
    for (int size : {1, 3, 7, 20}) {
      SCOPED_TRACE(size);
      EXPECT_EQ(idsOf(pageThrough(repo, target, since, size)), idsOf(whole));
    }
    // With greater-than as its comparison, is_sorted checks for descending order. std::tie
    // compares the score first and looks at the time and then the id only on a tie.
    EXPECT_TRUE(
        std::is_sorted(whole.begin(), whole.end(), [](const TrendingEntry& a, const TrendingEntry& b) {
          return std::tie(a.score, a.createdAt, a.id) > std::tie(b.score, b.createdAt, b.id);
        }));
  }
}

// The query fields the client sends back for a cursor text.
std::string cursorQuery(const std::string& cursor) {
  // A cursor with a score of 7 starts the result with "&cursorScore=7". Each field brings its own
  // "&", so the URL it is added to must already have a query.
  const auto fields = Json::parse(cursor);
  std::string query;
  for (const char* name : {"cursorScore", "cursorCreatedAt", "cursorId"}) {
    const auto& value = fields.at(name);
    // Text is taken out with get because dump would keep the JSON quotes around it.
    query += std::string("&") + name + "=" + (value.is_string() ? value.get<std::string>() : value.dump());
  }
  return query;
}

TEST(TrendingEndpoints, PageOnWithTheCursorSplitIntoItsFields) {
  DiscoveryFixture f;
  for (const char* kind : {"songs", "albums", "artists"}) {
    SCOPED_TRACE(kind);
    const std::string base = std::string("/api/music/library/") + kind + "?windowDays=14";
    const auto target = std::string(kind) == "songs"    ? CatalogTarget::Song
                        : std::string(kind) == "albums" ? CatalogTarget::Album
                                                        : CatalogTarget::Artist;
    // The expected list comes from the repository with the same 14 days. The service clock moves
    // only by advance, so the window stays the same while the pages are read.
    const auto whole =
        f.service.app().catalogTrending.page(target, f.service.now() - 14 * kDay, std::nullopt, 1000);
    std::vector<std::string> seen;
    std::string cursor;
    int pages = 0;
    for (;;) {
      // The first request has no cursor; later ones add the fields of the last nextCursor.
      auto reply = f.alice.get(base + (cursor.empty() ? "" : cursorQuery(cursor)));  // default size 20
      ASSERT_EQ(reply.status(), 200) << reply.response.body;
      ++pages;
      for (const auto& item : reply.result()[kind]) {
        EXPECT_EQ(item["source"], "apple_music");
        EXPECT_TRUE(item["source_id"].is_string());
        seen.push_back(item["id"]);
      }
      const auto& pagination = reply.json["metadata"]["pagination"];
      // Checked before nextCursor is read, since the last page need not have one that converts to
      // a string.
      if (!pagination["hasMore"].get<bool>()) break;
      cursor = pagination["nextCursor"];
    }
    EXPECT_GE(pages, 2);  // "Load more" has a second page at the default size
    EXPECT_EQ(seen, idsOf(whole));
  }
  const auto song = f.alice.get("/api/music/library/songs?limit=1").result()["songs"][0];
  for (const char* field : {"name", "artist_name", "artwork_url"})
    EXPECT_TRUE(song[field].is_string()) << field;
  const auto artist = f.alice.get("/api/music/library/artists?limit=1").result()["artists"][0];
  EXPECT_TRUE(artist["image_url"].is_string());
}

TEST(TrendingEndpoints, RefuseStrangersUnverifiedListenersAndBrokenCursors) {
  DiscoveryFixture f;
  const std::string songs = "/api/music/library/songs";
  EXPECT_EQ(f.anonymous.get(songs).status(), 401);
  EXPECT_EQ(f.pending.get(songs).status(), 403);
  // A cursor needs all three fields, each well formed, and the window and limit must be in range.
  // Each fault gives 400 rather than a silent return to the first page or a default.
  for (const char* query : {"?cursorCreatedAt=2026-01-01T00:00:00.000Z",  // a lone field
                            "?cursorScore=1&cursorCreatedAt=2026-01-01T00:00:00.000Z",
                            "?cursorScore=x&cursorCreatedAt=2026-01-01T00:00:00.000Z&cursorId=a",
                            "?cursorScore=1&cursorCreatedAt=yesterday&cursorId=a",
                            "?cursorScore=1&cursorCreatedAt=2026-01-01T00:00:00.000Z&cursorId=",
                            "?windowDays=0", "?windowDays=366", "?limit=0", "?limit=51"}) {
    SCOPED_TRACE(query);
    EXPECT_EQ(f.alice.get(songs + query).status(), 400);
  }
}

}  // namespace
}  // namespace velko::test
