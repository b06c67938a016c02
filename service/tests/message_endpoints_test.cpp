// Sending messages: text rules, the sender's client id, and share messages resolved into the item
// they point at.
#include "messaging_support.hpp"

namespace velko::test {
namespace {

// Members initialise in declaration order and lean on it: the clients need the service, the
// sign-ups need the clients, and the conversation needs bob's id. Reordering them would use
// objects that do not exist yet.
struct Chat {
  TestService service;
  Client alice{service}, bob{service};
  std::string aliceId = alice.signUp("alice");
  std::string bobId = bob.signUp("bob");
  std::string id = directWith(alice, bobId);

  // Sends as alice and overwrites any conversationId in the body, so a case that needs it absent
  // has to post directly.
  Reply send(Json body) {
    body["conversationId"] = id;
    return alice.post("/api/messages/create", body);
  }
  // Reads as bob, so a test that counts messages here counts what the other member can see, not
  // just what the sender was told.
  Json page() { return bob.get("/api/conversations/" + id).result(); }
};

TEST(SendMessage, TextIsTrimmedBoundedAndKeptVerbatim) {
  struct Case {
    std::string text;
    int status;
    std::string stored;
  };
  const std::string longest(4000, 'a');
  const std::string family =
      "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";  // one emoji sequence
  // The accepted 4000 characters and the refused 10000 put the length limit somewhere from 4000 to
  // 9999. Markup comes back as it was sent, neither escaped nor stripped, so escaping is left to
  // whoever displays it.
  const Case cases[] = {
      {"  hello  ", 201, "hello"},
      {"<b>bold</b> & <script>x</script>", 201, "<b>bold</b> & <script>x</script>"},
      {family, 201, family},
      {longest, 201, longest},
      {std::string(10000, 'a'), 400, ""},
      {"     ", 400, ""},
      {"", 400, ""},
  };
  Chat chat;
  std::size_t accepted = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    auto reply = chat.send(Json{{"kind", "text"}, {"text", c.text}});
    EXPECT_EQ(reply.status(), c.status) << reply.response.body;
    // Refused cases skip the counter. Four of the seven rows are accepted, so the page must hold
    // exactly 4 messages at the end, which also shows that a refused text stored nothing.
    if (c.status != 201) {
      EXPECT_EQ(reply.code(), "VALIDATION_FAILED");
      continue;
    }
    ++accepted;
    const auto& message = reply.result()["message"];
    EXPECT_EQ(message["textPlain"], c.stored);
    EXPECT_EQ(message["content"]["text"], c.stored);
    EXPECT_EQ(message["kind"], "text");
    EXPECT_EQ(message["senderId"], chat.aliceId);
    EXPECT_EQ(message["conversationId"], chat.id);
    EXPECT_EQ(message["sender"]["username"], "alice");
  }
  EXPECT_EQ(chat.page()["messages"].size(), accepted);
}

TEST(SendMessage, MalformedBodiesAreRefusedAndStoreNothing) {
  Chat chat;
  // Chat::send adds a valid conversation id to each of these, so a 400 has to come from the rest
  // of the body: a missing, mistyped or invisible text, an unknown or absent kind, a share without
  // its target, or a client id of 65 characters.
  const Json bodies[] = {
      Json{{"kind", "text"}},
      Json{{"kind", "text"}, {"text", 42}},
      Json{{"kind", "text"}, {"text", "\u200B\u200B \u3000\u2060"}},  // shows nothing
      Json{{"kind", "shout"}, {"text", "hi"}},
      Json{{"kind", "gif"}, {"gifUrl", "https://example.test/a.gif"}},
      Json{{"kind", "track_share"}},
      Json{{"kind", "text"}, {"text", "hi"}, {"clientId", std::string(65, 'c')}},
      Json{{"text", "no kind"}},
  };
  for (const auto& body : bodies) EXPECT_EQ(chat.send(body).status(), 400) << body.dump();
  // Posted around Chat::send, so this body has no conversation id at all.
  EXPECT_EQ(chat.alice.post("/api/messages/create", Json{{"kind", "text"}, {"text", "x"}}).status(), 400);
  // A Json value always serialises to well-formed text, so the broken body is put into a raw
  // request by hand.
  Request raw = chat.alice.build("POST", "/api/messages/create");
  raw.body = "{not json";
  EXPECT_EQ(chat.alice.send(raw).status(), 400);
  EXPECT_TRUE(chat.page()["messages"].empty());
}

// A repeated send is recognised by sender and client id together. The first answers 201, the
// repeat answers 200 with the same message id, and a client that lost the first reply can
// therefore retry without doubling its message.
TEST(SendMessage, EchoesTheClientIdAndARepeatedSendStoresOnce) {
  Chat chat;
  auto first = sendText(chat.alice, chat.id, "only once", "c_1780000000000_1234");
  ASSERT_EQ(first.status(), 201);
  EXPECT_EQ(first.result()["message"]["clientId"], "c_1780000000000_1234");
  auto repeat = sendText(chat.alice, chat.id, "only once", "c_1780000000000_1234");
  EXPECT_EQ(repeat.status(), 200);
  EXPECT_EQ(repeat.result()["message"]["id"], first.result()["message"]["id"]);
  // The same client id from the other member is another message.
  EXPECT_EQ(sendText(chat.bob, chat.id, "mine too", "c_1780000000000_1234").status(), 201);
  // One message from alice and one from bob. The count is taken before the send below, which would
  // make it three.
  EXPECT_EQ(chat.page()["messages"].size(), 2u);
  // The helper leaves clientId out of the body when it is empty, and the reply then carries null,
  // not an empty string.
  EXPECT_TRUE(sendText(chat.alice, chat.id, "no id").result()["message"]["clientId"].is_null());
}

// The catalog is filled directly, artist first, since the album refers to the artist's id and the
// song refers to both.
TEST(SendMessage, SharesCarryTheItemTheyPointAt) {
  Chat chat;
  auto& catalog = chat.service.app().externalCatalog;
  ExternalArtist artist;
  artist.id = "xa_1";
  artist.sourceId = "900";
  artist.name = "Harbour Lights";
  catalog.upsertArtist(artist);
  ExternalAlbum album;
  album.id = "xal_1";
  album.sourceId = "901";
  album.artistId = artist.id;
  album.name = "Night Ferries";
  catalog.upsertAlbum(album);
  ExternalSong song;
  song.id = "xs_1";
  song.sourceId = "902";
  song.artistId = artist.id;
  song.albumId = album.id;
  song.name = "Pier Nine";
  catalog.upsertSong(song);

  struct Case {
    const char* kind;
    const char* field;
    std::string target;
    const char* name;
    const char* sourceId;
  };
  // The second column serves twice: it is the key the request carries and the key under which the
  // stored content must give the target back.
  const Case cases[] = {
      {"track_share", "trackId", song.id, "Pier Nine", "902"},
      {"album_share", "albumId", album.id, "Night Ferries", "901"},
      {"artist_share", "artistId", artist.id, "Harbour Lights", "900"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    auto reply = chat.send(Json{{"kind", c.kind}, {c.field, c.target}, {"caption", "  listen  "}});
    ASSERT_EQ(reply.status(), 201) << reply.response.body;
    const auto& message = reply.result()["message"];
    EXPECT_EQ(message["content"][c.field], c.target);
    EXPECT_EQ(message["content"]["caption"], "listen");
    // A share has no text of its own; its trimmed caption stays inside the content.
    EXPECT_TRUE(message["textPlain"].is_null());
    EXPECT_EQ(message["entity"]["id"], c.target);
    EXPECT_EQ(message["entity"]["name"], c.name);
    EXPECT_EQ(message["entity"]["source"], "apple_music");
    EXPECT_EQ(message["entity"]["sourceId"], c.sourceId);
    // An artist share is the artist itself, so the nested artist name is checked for tracks and
    // albums only.
    if (std::string(c.kind) != "artist_share") {
      EXPECT_EQ(message["entity"]["artists"]["name"], "Harbour Lights");
    }
  }

  auto profile = chat.send(Json{{"kind", "profile_share"}, {"userId", chat.bobId}});
  ASSERT_EQ(profile.status(), 201);
  EXPECT_EQ(profile.result()["message"]["entity"]["username"], "bob");
  EXPECT_EQ(profile.result()["message"]["content"]["userId"], chat.bobId);

  for (const auto& [kind, field] :
       {std::pair{"track_share", "trackId"}, std::pair{"album_share", "albumId"},
        std::pair{"artist_share", "artistId"}, std::pair{"profile_share", "userId"}}) {
    // The body is well formed and only its target is unknown, which is why the answer is 404 and
    // not 400.
    auto missing = chat.send(Json{{"kind", kind}, {field, "does_not_exist"}});
    EXPECT_EQ(missing.status(), 404) << kind;
  }
  // Three catalog shares and one profile share; the four sends that ended in 404 left nothing
  // behind.
  EXPECT_EQ(chat.page()["messages"].size(), 4u);
}

}  // namespace
}  // namespace velko::test
