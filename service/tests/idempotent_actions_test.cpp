/*
 * Checks that a POST carrying an idempotency key takes effect once, however often it is sent. The
 * tests send comments and playlist items through sendWithKey, repeat them with the same key, and
 * then read the stored count to see what really happened. Replies show a replay through the
 * Idempotent-Replayed header. The remaining tests cover whose key it is, which keys are accepted,
 * what a refusal leaves behind and when a key expires.
 */
#include "catalog_support.hpp"
#include "comment_support.hpp"

namespace velko::test {
namespace {

// The key travels as a header, so the request is built first and then sent, instead of going
// through the client's post.
Reply sendWithKey(Client& client, const std::string& target, const Json& body, const std::string& key) {
  auto request = client.build("POST", target, body);
  request.headers["idempotency-key"] = key;
  return client.send(std::move(request));
}

// Target and kind are fixed, so two calls with the same text make the same request and a different
// text makes another one.
Reply comment(Client& client, const std::string& text, const std::string& key) {
  return sendWithKey(client, CommentFixture::comments() + "/create", Json{{"kind", "text"}, {"text", text}},
                     key);
}

std::size_t commentCount(CommentFixture& f) {
  return f.alice.get(CommentFixture::comments()).result()["comments"].size();
}

TEST(IdempotentActions, AResentCommentIsStoredOnceAndAnsweredAsTheFirstTime) {
  CommentFixture f;
  auto first = comment(f.alice, "only once", "k_comment_1");
  ASSERT_EQ(first.status(), 201) << first.response.body;
  auto again = comment(f.alice, "only once", "k_comment_1");
  EXPECT_EQ(again.status(), 201);
  // Equal bodies show that the first reply is given again rather than a new one made.
  EXPECT_EQ(again.response.body, first.response.body);
  EXPECT_EQ(again.response.header("Idempotent-Replayed"), "true");
  // An absent header reads as an empty string, which here means the request was carried out.
  EXPECT_EQ(first.response.header("Idempotent-Replayed"), "");
  EXPECT_EQ(commentCount(f), 1u);
  // Without a key every send is an action of its own.
  f.alice.post(CommentFixture::comments() + "/create", Json{{"kind", "text"}, {"text", "twice"}});
  f.alice.post(CommentFixture::comments() + "/create", Json{{"kind", "text"}, {"text", "twice"}});
  // One comment from the keyed pair plus two from the sends without a key.
  EXPECT_EQ(commentCount(f), 3u);
}

TEST(IdempotentActions, APlaylistItemResentWithItsKeyIsAddedOnce) {
  CatalogFixture f;
  auto created = f.alice.post("/api/playlists/create", Json{{"name", "Mix"}, {"visibility", "public"}});
  const std::string items =
      "/api/playlists/" + created.result()["playlistId"].get<std::string>() + "/items/add";
  const Json track{{"velkoTrackId", "trk_night_bus"}};
  auto first = sendWithKey(f.alice, items, track, "k_add_1");
  ASSERT_EQ(first.status(), 201) << first.response.body;
  auto again = sendWithKey(f.alice, items, track, "k_add_1");
  // The replay names the item made the first time; the track count below confirms that no second
  // one was added.
  EXPECT_EQ(again.result()["item"]["id"], first.result()["item"]["id"]);
  auto playlist = f.alice.get("/api/playlists/" + created.result()["playlistId"].get<std::string>());
  EXPECT_EQ(playlist.result()["playlist"]["track_count"], 1) << playlist.response.body;
}

TEST(IdempotentActions, AKeyBelongsToOneListenerAndNamesOneRequest) {
  CommentFixture f;
  ASSERT_EQ(comment(f.alice, "first", "k_shared").status(), 201);
  // Another listener's key of the same text is theirs.
  EXPECT_EQ(comment(f.bob, "first", "k_shared").status(), 201);
  // The same key for another request is refused and changes nothing.
  auto reused = comment(f.alice, "something else", "k_shared");
  EXPECT_EQ(reused.status(), 409);
  EXPECT_EQ(reused.code(), "CONFLICT");
  // Alice's first comment and Bob's; the refused one was not stored.
  EXPECT_EQ(commentCount(f), 2u);
}

TEST(IdempotentActions, ARefusalIsNotKeptSoTheKeyMayBeTriedAgain) {
  CommentFixture f;
  auto anonymous = comment(f.anonymous, "hello", "k_try");
  EXPECT_EQ(anonymous.status(), 401);
  // The text is blank, so it is refused. Had this refusal been kept, the next send would be a
  // different request under the same key and get 409 instead of 201.
  auto refused = comment(f.alice, "   ", "k_try");
  EXPECT_EQ(refused.status(), 400);
  EXPECT_EQ(comment(f.alice, "hello", "k_try").status(), 201);
  EXPECT_EQ(commentCount(f), 1u);
}

TEST(IdempotentActions, AMalformedKeyIsRefusedBeforeAnythingIsDone) {
  CommentFixture f;
  // In turn: empty, one character over the longest accepted, containing a space, and containing
  // bytes outside ASCII.
  for (const std::string key :
       {std::string(""), std::string(129, 'k'), std::string("two words"), std::string("caf\xc3\xa9")}) {
    auto reply = comment(f.alice, "hello", key);
    EXPECT_EQ(reply.status(), 400) << key;
  }
  EXPECT_EQ(commentCount(f), 0u);
  // 128 characters is still accepted, which puts the limit between this key and the 129 refused
  // above.
  EXPECT_EQ(comment(f.alice, "hello", std::string(128, 'k')).status(), 201);
}

TEST(IdempotentActions, AKeyIsKeptForADay) {
  CommentFixture f;
  ASSERT_EQ(comment(f.alice, "daily", "k_day").status(), 201);
  // One millisecond short of a day, so the key still replays.
  f.service.advance(24LL * 60 * 60 * 1000 - 1);
  EXPECT_EQ(comment(f.alice, "daily", "k_day").response.header("Idempotent-Replayed"), "true");
  // Now 86,400,001 ms after the first send, one past the day. The replay in between did not extend
  // the key's life, so the same request is carried out again and stores a second comment.
  f.service.advance(2);
  EXPECT_EQ(comment(f.alice, "daily", "k_day").response.header("Idempotent-Replayed"), "");
  EXPECT_EQ(commentCount(f), 2u);
}

}  // namespace
}  // namespace velko::test
