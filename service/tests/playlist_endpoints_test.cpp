/*
 * Drives the playlist endpoints over the test clients: creating, covers, paging, access, updates,
 * items and track membership. Each test builds its own CatalogFixture and acts through its alice,
 * bob, pending and anonymous clients, so who calls matters as much as what is sent. Two helpers
 * create playlists and add tracks and hand back the ids that later requests need. Most refusals
 * are followed by a read that shows the stored state did not change.
 */
#include <set>

#include "catalog_support.hpp"
#include "upload_support.hpp"

namespace velko::test {
namespace {

// The visibility is sent on every call, so the public default belongs to this helper and not to
// the service.
std::string createPlaylist(Client& client, const std::string& name,
                           const std::string& visibility = "public") {
  auto reply = client.post("/api/playlists/create", Json{{"name", name}, {"visibility", visibility}});
  EXPECT_EQ(reply.status(), 201) << reply.response.body;
  return reply.result()["playlistId"];
}

// Returns the id of the new item, not of the track; removing an entry later needs the item id. A
// failed add is reported and gives an empty string instead of reading a missing item.
std::string addTrack(Client& client, const std::string& playlistId, const std::string& trackId) {
  auto reply = client.post("/api/playlists/" + playlistId + "/items/add", Json{{"velkoTrackId", trackId}});
  EXPECT_EQ(reply.status(), 201) << reply.response.body;
  return reply.status() == 201 ? reply.result()["item"]["id"].get<std::string>() : "";
}

TEST(PlaylistCreate, StoresTheFieldsAndListsTheNewPlaylistFirst) {
  CatalogFixture f;
  // The name and description are padded to show trimming. With has_image false the format is
  // accepted but no upload ticket is issued.
  auto reply = f.alice.post("/api/playlists/create", Json{{"name", "  Road Trip  "},
                                                          {"description", " Long drives "},
                                                          {"visibility", "unlisted"},
                                                          {"has_image", false},
                                                          {"format", "jpeg"}});
  ASSERT_EQ(reply.status(), 201) << reply.response.body;
  const auto& playlist = reply.result()["playlist"];
  EXPECT_EQ(playlist["id"], reply.result()["playlistId"]);
  EXPECT_EQ(playlist["name"], "Road Trip");
  EXPECT_EQ(playlist["description"], "Long drives");
  EXPECT_EQ(playlist["visibility"], "unlisted");
  EXPECT_EQ(playlist["track_count"], 0);
  EXPECT_EQ(playlist["owner_id"], f.aliceId);
  EXPECT_TRUE(reply.result()["upload"].is_null());

  // Moves the service clock so the second playlist is clearly newer; with equal creation times the
  // order would not show that newest comes first.
  f.service.advance(1000);
  const auto second = createPlaylist(f.alice, "Second");
  auto mine = f.alice.get("/api/me/playlists");
  ASSERT_EQ(mine.result()["playlists"].size(), 2u);
  EXPECT_EQ(mine.result()["playlists"][0]["id"], second);
  EXPECT_EQ(mine.result()["playlists"][0]["visibility"], "public");  // the default
  EXPECT_EQ(mine.result()["pagination"]["hasMore"], false);
}

TEST(PlaylistCreate, RefusesBadFieldsAndCreatesNothing) {
  CatalogFixture f;
  struct Case {
    const char* name;
    Json body;
  };
  // Each row breaks one field. The lengths are 101 for a name and 1001 for a description, and the
  // blank name fails because trimming leaves nothing.
  const Case cases[] = {
      {"no name", Json{{"visibility", "public"}}},
      {"blank name", Json{{"name", "   "}}},
      {"name too long", Json{{"name", std::string(101, 'n')}}},
      {"name not text", Json{{"name", 12}}},
      {"description too long", Json{{"name", "x"}, {"description", std::string(1001, 'd')}}},
      {"unknown visibility", Json{{"name", "x"}, {"visibility", "friends"}}},
      {"has_image not a flag", Json{{"name", "x"}, {"has_image", "yes"}}},
      {"format other than jpeg", Json{{"name", "x"}, {"has_image", true}, {"format", "png"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto reply = f.alice.post("/api/playlists/create", c.body);
    EXPECT_EQ(reply.status(), 400) << reply.response.body;
    EXPECT_EQ(reply.code(), "VALIDATION_FAILED");
  }
  // The same valid body separates the two account refusals: 401 without a session, 403 for the
  // pending account.
  EXPECT_EQ(f.anonymous.post("/api/playlists/create", Json{{"name", "x"}}).status(), 401);
  EXPECT_EQ(f.pending.post("/api/playlists/create", Json{{"name", "x"}}).status(), 403);
  EXPECT_TRUE(f.alice.get("/api/me/playlists").result()["playlists"].empty());
}

// A cover takes three steps in order: creating the playlist returns a ticket, the bytes go to its
// uploadUrl, and posting its publicUrl back attaches the image.
TEST(PlaylistCover, TicketUploadAndConfirmationSetTheImage) {
  CatalogFixture f;
  auto created = f.alice.post("/api/playlists/create",
                              Json{{"name", "Covered"}, {"has_image", true}, {"format", "jpeg"}});
  ASSERT_EQ(created.status(), 201) << created.response.body;
  const std::string id = created.result()["playlistId"];
  const auto ticket = created.result()["upload"];
  EXPECT_EQ(ticket["contentType"], "image/jpeg");
  EXPECT_GT(ticket["maxBytes"].get<std::int64_t>(), 0);
  const std::string publicUrl = ticket["publicUrl"];
  // The playlist id is part of the address, which ties an uploaded file to the playlist its ticket
  // was issued for.
  EXPECT_NE(publicUrl.find("/media/playlists/" + id + "/"), std::string::npos);

  const auto path = "/api/playlists/" + id + "/image";
  // Before the bytes arrive the address cannot be confirmed.
  EXPECT_EQ(f.alice.post(path, Json{{"image_url", publicUrl}}).status(), 409);
  // After this upload the address that just got 409 can be confirmed; the steps below depend on
  // it, so a failure stops the test.
  ASSERT_EQ(putUpload(f.service, ticket["uploadUrl"], jpegBytes()).status(), 200);

  // Addresses that are not this playlist's uploaded cover are refused.
  auto otherTicket = f.alice
                         .post("/api/playlists/" + createPlaylist(f.alice, "Other") + "/update",
                               Json{{"has_image", true}, {"format", "jpeg"}})
                         .result()["upload"];
  // The other cover is really uploaded, so its address is refused below for belonging to another
  // playlist and not for missing bytes.
  putUpload(f.service, otherTicket["uploadUrl"], jpegBytes());
  for (const std::string url : {std::string("http://127.0.0.1:8787/media/demo/artwork/low-tide.svg"),
                                otherTicket["publicUrl"].get<std::string>(), std::string("not a url"),
                                std::string("http://127.0.0.1:8787/media/")}) {
    SCOPED_TRACE(url);
    EXPECT_EQ(f.alice.post(path, Json{{"image_url", url}}).status(), 400);
  }
  // Bob sends the correct address of an uploaded file and still gets 403, so knowing the address
  // does not replace owning the playlist.
  EXPECT_EQ(f.bob.post(path, Json{{"image_url", publicUrl}}).status(), 403);

  auto confirmed = f.alice.post(path, Json{{"image_url", publicUrl}});
  ASSERT_EQ(confirmed.status(), 200) << confirmed.response.body;
  EXPECT_EQ(confirmed.result()["playlist"]["image_url"], publicUrl);
  // Read again without a session: the new cover shows to everyone, and the image itself is served
  // without signing in.
  EXPECT_EQ(f.anonymous.get("/api/playlists/" + id).result()["playlist"]["image_url"], publicUrl);
  EXPECT_EQ(f.anonymous.get(targetOf(publicUrl)).status(), 200);
}

TEST(PlaylistDetail, PagesItemsInOrderAndMarksVanishedTracks) {
  CatalogFixture f;
  const auto id = createPlaylist(f.alice, "Mix");
  // One track appears twice on purpose, so paging and order have to go by item and not by track.
  const std::vector<std::string> tracks = {"trk_low_tide", "trk_night_bus", "trk_low_tide", "trk_salt_air",
                                           "trk_open_water"};
  std::vector<std::string> itemIds;
  for (const auto& track : tracks) itemIds.push_back(addTrack(f.alice, id, track));

  std::vector<std::string> seenItems, seenTracks;
  std::string cursor;
  int pages = 0;
  // Five items at two a page come as 2, 2 and 1. The limit of ten pages ends the loop if the
  // cursor never runs out.
  do {
    auto reply =
        f.anonymous.get("/api/playlists/" + id + "?limit=2" + (cursor.empty() ? "" : "&cursor=" + cursor));
    ASSERT_EQ(reply.status(), 200) << reply.response.body;
    const auto& playlist = reply.result()["playlist"];
    // Counts the whole playlist on every page, not just the items on that page.
    EXPECT_EQ(playlist["track_count"], 5);
    EXPECT_EQ(playlist["owner"]["username"], "alice");
    for (const auto& item : playlist["items"]) {
      seenItems.push_back(item["id"]);
      seenTracks.push_back(item["track"]["id"]);
    }
    cursor = playlist["pagination"]["hasMore"].get<bool>()
                 ? playlist["pagination"]["nextCursor"].get<std::string>()
                 : "";
    ++pages;
  } while (!cursor.empty() && pages < 10);
  EXPECT_EQ(pages, 3);
  EXPECT_EQ(seenItems, itemIds);
  EXPECT_EQ(seenTracks, tracks);  // the same track twice is two items

  // Deletes the track behind the API's back. Its item keeps its id and its place at index 1 with a
  // null track, so the positions of later items do not shift.
  f.service.app().db().prepare("DELETE FROM tracks WHERE id = ?").bindAll(std::string("trk_night_bus")).run();
  auto after = f.alice.get("/api/playlists/" + id);
  EXPECT_TRUE(after.result()["playlist"]["items"][1]["track"].is_null());
  EXPECT_EQ(after.result()["playlist"]["items"][1]["id"], itemIds[1]);

  // The cursors are one without the expected form, one with a negative position and one with a
  // different prefix. The limits 0 and 101 fall just outside what is accepted.
  for (const char* bad : {"?cursor=abc", "?cursor=it:-1", "?cursor=pl:1:x", "?limit=0", "?limit=101"})
    EXPECT_EQ(f.alice.get("/api/playlists/" + id + bad).status(), 400) << bad;
}

TEST(PlaylistAccess, VisibilityHidesAndOnlyTheOwnerChanges) {
  CatalogFixture f;
  const auto open = createPlaylist(f.alice, "Open", "public");
  const auto link = createPlaylist(f.alice, "By link", "unlisted");
  const auto hidden = createPlaylist(f.alice, "Hidden", "private");
  // Each playlist gets one item, so the open one has an item id to attack the delete path with and
  // a known count to compare afterwards.
  for (const auto& id : {open, link, hidden}) addTrack(f.alice, id, "trk_low_tide");

  struct View {
    Client* client;
    std::string id;
    int status;
  };
  // A private playlist answers others with the same 404 as an id that does not exist, so its
  // existence is not given away. An unlisted one opens for anyone who has its id.
  const View views[] = {{&f.anonymous, open, 200}, {&f.anonymous, link, 200},  {&f.anonymous, hidden, 404},
                        {&f.bob, open, 200},       {&f.bob, link, 200},        {&f.bob, hidden, 404},
                        {&f.alice, hidden, 200},   {&f.bob, "pl_missing", 404}};
  for (const auto& v : views) {
    SCOPED_TRACE(v.id);
    EXPECT_EQ(v.client->get("/api/playlists/" + v.id).status(), v.status);
  }

  const auto itemId =
      f.alice.get("/api/playlists/" + open).result()["playlist"]["items"][0]["id"].get<std::string>();
  struct Change {
    std::string path;
    Json body;
  };
  // Builds every kind of change for one playlist. The image address is no uploaded cover, yet bob
  // is expected to get 403 or 404 and not 400, so access has to be decided before the address is
  // looked at.
  const auto changes = [&](const std::string& id, const std::string& item) {
    return std::vector<Change>{{"/update", Json{{"name", "Taken"}}},
                               {"/delete", nullptr},
                               {"/image", Json{{"image_url", "http://127.0.0.1:8787/media/x.jpg"}}},
                               {"/items/add", Json{{"velkoTrackId", "trk_night_bus"}}},
                               {"/items/" + item + "/delete", nullptr}};
  };
  // The paired status is bob's: 403 where he may see the playlist, 404 where he may not.
  // Signed-out and pending clients get 401 and 403 for both, so the account check comes before the
  // playlist is considered.
  for (const auto& [id, status] : {std::pair{open, 403}, std::pair{hidden, 404}}) {
    for (const auto& change : changes(id, itemId)) {
      SCOPED_TRACE(id + change.path);
      EXPECT_EQ(f.bob.post("/api/playlists/" + id + change.path, change.body).status(), status);
      EXPECT_EQ(f.anonymous.post("/api/playlists/" + id + change.path, change.body).status(), 401);
      EXPECT_EQ(f.pending.post("/api/playlists/" + id + change.path, change.body).status(), 403);
    }
  }
  auto unchanged = f.alice.get("/api/playlists/" + open).result()["playlist"];
  EXPECT_EQ(unchanged["name"], "Open");
  EXPECT_EQ(unchanged["track_count"], 1);

  // Another listener's profile lists only public playlists; the owner sees all of them.
  struct Listing {
    Client* client;
    std::size_t count;
  };
  // Alice has three playlists; the unlisted one is left out for others just like the private one,
  // so they see one.
  for (const auto& l : {Listing{&f.bob, 1}, Listing{&f.anonymous, 1}, Listing{&f.alice, 3}}) {
    auto reply = l.client->get("/api/users/alice/playlists");
    ASSERT_EQ(reply.status(), 200);
    EXPECT_EQ(reply.result()["playlists"].size(), l.count);
  }
  EXPECT_EQ(f.bob.get("/api/users/nobody/playlists").status(), 404);
}

TEST(PlaylistUpdate, ChangesOnlyTheFieldsSentAndClearsAnEmptyDescription) {
  CatalogFixture f;
  auto created = f.alice.post("/api/playlists/create", Json{{"name", "Draft"}, {"description", "Old words"}});
  const std::string id = created.result()["playlistId"];
  // The name is left out and must survive. The description is only spaces, which trims to an empty
  // text and clears the old words.
  auto reply = f.alice.post("/api/playlists/" + id + "/update",
                            Json{{"description", "  "}, {"visibility", "private"}});
  ASSERT_EQ(reply.status(), 200) << reply.response.body;
  EXPECT_EQ(reply.result()["playlist"]["name"], "Draft");
  EXPECT_EQ(reply.result()["playlist"]["description"], "");
  EXPECT_EQ(reply.result()["playlist"]["visibility"], "private");
  // A blank name is refused where a blank description is accepted, because a playlist has to keep
  // a name; the read that follows shows the old one still in place.
  EXPECT_EQ(f.alice.post("/api/playlists/" + id + "/update", Json{{"name", " "}}).status(), 400);
  EXPECT_EQ(f.alice.get("/api/playlists/" + id).result()["playlist"]["name"], "Draft");
}

TEST(PlaylistItems, AddRemoveAndMembershipFollowTheItems) {
  CatalogFixture f;
  const auto first = createPlaylist(f.alice, "First");
  const auto second = createPlaylist(f.alice, "Second");
  const auto a = addTrack(f.alice, first, "trk_low_tide");
  const auto b = addTrack(f.alice, second, "trk_low_tide");
  addTrack(f.alice, second, "trk_night_bus");
  // Bob's playlist holds the same track, so the exact comparison below would fail if membership
  // reached beyond the caller's own playlists.
  const auto bobs = createPlaylist(f.bob, "Bob's");
  addTrack(f.bob, bobs, "trk_low_tide");

  auto membership = f.alice.get("/api/me/playlists/track-membership?velkoTrackId=trk_low_tide");
  ASSERT_EQ(membership.status(), 200);
  // Collected into a set because the order of the memberships is not part of what is checked. Each
  // pair must join a playlist to its own item id.
  std::set<std::pair<std::string, std::string>> found;
  for (const auto& m : membership.result()["memberships"])
    found.insert({m["playlistId"].get<std::string>(), m["itemId"].get<std::string>()});
  EXPECT_EQ(found, (std::set<std::pair<std::string, std::string>>{{first, a}, {second, b}}));

  // The second playlist held two items, so the reply reports the one that remains.
  auto removed = f.alice.post("/api/playlists/" + second + "/items/" + b + "/delete");
  ASSERT_EQ(removed.status(), 200);
  EXPECT_EQ(removed.result()["track_count"], 1);
  EXPECT_EQ(f.alice.post("/api/playlists/" + second + "/items/" + b + "/delete").status(),
            404);  // already gone
  // Item a does exist, but in the first playlist; the playlist in the path has to be the one that
  // holds the item.
  EXPECT_EQ(f.alice.post("/api/playlists/" + second + "/items/" + a + "/delete").status(),
            404);  // other playlist
  EXPECT_EQ(f.alice.get("/api/me/playlists/track-membership?velkoTrackId=trk_low_tide")
                .result()["memberships"]
                .size(),
            1u);

  struct Bad {
    Json body;
    int status;
  };
  // A missing or non-text track id is a malformed request and gets 400, while a well-formed id
  // that matches no track gets 404.
  for (const auto& bad : {Bad{Json::object(), 400}, Bad{Json{{"velkoTrackId", 3}}, 400},
                          Bad{Json{{"velkoTrackId", "trk_unknown"}}, 404}}) {
    SCOPED_TRACE(bad.body.dump());
    EXPECT_EQ(f.alice.post("/api/playlists/" + first + "/items/add", bad.body).status(), bad.status);
  }
  EXPECT_EQ(f.alice.get("/api/me/playlists/track-membership").status(), 400);
  EXPECT_EQ(f.pending.get("/api/me/playlists/track-membership?velkoTrackId=trk_low_tide").status(), 403);

  // Item b is already gone, so a is the last membership of this track; deleting its playlist must
  // remove it as well and leave the list empty.
  ASSERT_EQ(f.alice.post("/api/playlists/" + first + "/delete").status(), 200);
  EXPECT_EQ(f.alice.get("/api/playlists/" + first).status(), 404);
  EXPECT_TRUE(f.alice.get("/api/me/playlists/track-membership?velkoTrackId=trk_low_tide")
                  .result()["memberships"]
                  .empty());
}

TEST(MyPlaylists, PagesByCursorWithoutRepeats) {
  CatalogFixture f;
  std::vector<std::string> created;
  for (int i = 0; i < 7; ++i) {
    // The clock moves before lists 0, 2, 4 and 6, giving the pairs 0-1, 2-3 and 4-5, with 6 alone.
    // Newest first at three a page, page one holds 6 and the pair 4-5, and page two holds 2-3 and
    // one of 0-1. The second page break therefore falls inside a pair, where a cursor that knew
    // only the time would repeat or skip a list.
    if (i % 2 == 0) f.service.advance(1000);  // pairs share a creation time
    created.push_back(createPlaylist(f.alice, "List " + std::to_string(i)));
  }
  std::set<std::string> seen;
  std::string cursor;
  int pages = 0;
  do {
    auto reply = f.alice.get("/api/me/playlists?limit=3" + (cursor.empty() ? "" : "&cursor=" + cursor));
    ASSERT_EQ(reply.status(), 200) << reply.response.body;
    // insert reports false for an id already in the set, so a list that shows up on two pages
    // fails here.
    for (const auto& p : reply.result()["playlists"]) EXPECT_TRUE(seen.insert(p["id"]).second) << p["id"];
    const auto& pagination = reply.result()["pagination"];
    // The same pagination object is given in the result and in the reply's metadata, and the two
    // must agree.
    EXPECT_EQ(pagination, reply.json["metadata"]["pagination"]);
    cursor = pagination["hasMore"].get<bool>() ? pagination["nextCursor"].get<std::string>() : "";
    ++pages;
  } while (!cursor.empty() && pages < 10);
  EXPECT_EQ(pages, 3);
  // The insert check catches repeats and this one catches gaps: all seven created ids must have
  // been seen, and no others.
  EXPECT_EQ(seen, std::set<std::string>(created.begin(), created.end()));
  // This listing refuses a cursor with the it prefix, so a cursor cannot be carried over from a
  // listing that uses another form.
  EXPECT_EQ(f.alice.get("/api/me/playlists?cursor=it:4").status(), 400);
  EXPECT_EQ(f.anonymous.get("/api/me/playlists").status(), 401);
}

}  // namespace
}  // namespace velko::test
