/*
 * Drives the calls with which listeners read, change and delete their own account. Each test signs
 * up through a Client that keeps the session cookie between calls, and most writes are checked by
 * reading /api/me or /api/session afterwards. Setting an avatar takes three steps in order: obtain
 * a ticket, upload the bytes to its uploadUrl, then confirm its objectKey with a PATCH.
 */
#include "core/cookies.hpp"
#include "upload_support.hpp"

namespace velko::test {
namespace {

// In milliseconds, the unit service.advance takes: 86,400,000.
constexpr std::int64_t kDay = 24LL * 3600 * 1000;

TEST(MeEndpoint, AnswersTheOwnProfileRecord) {
  TestService service;
  Client client(service);
  const auto id = client.signUp("alice");
  auto reply = client.get("/api/me");
  ASSERT_EQ(reply.status(), 200);
  const auto& user = reply.result()["user"];
  EXPECT_EQ(user["id"], id);
  EXPECT_EQ(user["username"], "alice");
  EXPECT_EQ(user["profile_type"], "user");
  EXPECT_EQ(user["allow_messages_from"], "all");
  EXPECT_TRUE(user["allow_group_invites"].get<bool>());
  EXPECT_FALSE(user["is_private"].get<bool>());
  EXPECT_EQ(user["followers_count"], 0);
  EXPECT_TRUE(user["badges"].is_array());
  // A new Client has no session cookie, so the same path answers 401.
  EXPECT_EQ(Client(service).get("/api/me").status(), 401);
}

TEST(MeUpdate, ChangesOnlyTheGivenFields) {
  TestService service;
  Client client(service);
  client.signUp("alice");
  // The name is sent as displayName but read back from /api/me as display_name, without the spaces
  // around it. The quote in bio must not end an SQL string: the text has to come back character
  // for character.
  auto reply = client.post("/api/me/update", Json{{"displayName", "  Alice A  "},
                                                  {"bio", "x'); DELETE FROM users; --"},
                                                  {"is_private", true},
                                                  {"allow_messages_from", "friends"},
                                                  {"instagram_handle", "alice.ig"}});
  ASSERT_EQ(reply.status(), 200) << reply.response.body;
  const auto user = client.get("/api/me").result()["user"];
  EXPECT_EQ(user["display_name"], "Alice A");
  EXPECT_EQ(user["bio"], "x'); DELETE FROM users; --");
  EXPECT_TRUE(user["is_private"].get<bool>());
  EXPECT_EQ(user["allow_messages_from"], "friends");
  EXPECT_EQ(user["instagram_handle"], "alice.ig");
  // These two were not in the request and keep their values from sign-up.
  EXPECT_EQ(user["location_name"], "");
  EXPECT_TRUE(user["allow_group_invites"].get<bool>());
  // The session answer has its own spelling of the field and must show the new name without
  // another log-in.
  EXPECT_EQ(client.get("/api/session").result()["user"]["displayName"], "Alice A");
}

TEST(MeUpdate, RefusesInvalidValuesAndChangesNothing) {
  TestService service;
  Client client(service);
  client.signUp("alice");
  // The texts of 21 and 101 characters are refused for their length, and switches take real
  // booleans, so neither "yes" nor 1 will do. The last case pairs a valid bio with an invalid
  // switch, which must refuse the whole request.
  const Json cases[] = {
      Json{{"displayName", std::string(21, 'a')}},
      Json{{"bio", std::string(101, 'b')}},
      Json{{"location_name", 5}},
      Json{{"is_private", "yes"}},
      Json{{"allow_messages_from", "everyone"}},
      Json{{"profile_type", "admin"}},
      Json{{"update_avatar", 1}},
      Json{{"bio", "fine"}, {"allow_group_invites", "no"}},
  };
  for (const auto& body : cases) {
    SCOPED_TRACE(body.dump());
    auto reply = client.post("/api/me/update", body);
    EXPECT_EQ(reply.status(), 400);
    EXPECT_EQ(reply.code(), "VALIDATION_FAILED");
    // The client can tell from the details which field was refused.
    EXPECT_TRUE(reply.json["error"]["details"].contains("field"));
  }
  // Would read "fine" if valid fields were stored before the invalid one was found.
  EXPECT_EQ(client.get("/api/me").result()["user"]["bio"], "");
}

TEST(MeUpdate, ProfileTypeChangesAtMostEveryFourteenDays) {
  TestService service;
  Client client(service);
  client.signUp("alice");
  // The first change after sign-up is free and starts the fourteen days.
  EXPECT_EQ(client.post("/api/me/update", Json{{"profile_type", "dj"}}).status(), 200);
  service.advance(13 * kDay);
  auto locked = client.post("/api/me/update", Json{{"profile_type", "artist"}});
  EXPECT_EQ(locked.status(), 409);
  EXPECT_EQ(locked.code(), "PROFILE_TYPE_LOCKED");
  // Sending the current type must not restart the period either, or the change one day later would
  // still be locked.
  EXPECT_EQ(client.post("/api/me/update", Json{{"profile_type", "dj"}}).status(), 200);  // unchanged is fine
  // 13 days plus 1 make exactly 14, and the change is already allowed at that moment.
  service.advance(kDay);
  EXPECT_EQ(client.post("/api/me/update", Json{{"profile_type", "artist"}}).status(), 200);
  EXPECT_EQ(client.get("/api/me").result()["user"]["profile_type"], "artist");
}

TEST(AvatarFlow, TicketUploadAndConfirmSetTheAvatar) {
  TestService service;
  Client client(service);
  const auto id = client.signUp("alice");
  // This update answers with a ticket; the session shows the new avatar once the upload is
  // confirmed.
  auto ticketReply = client.post("/api/me/update", Json{{"update_avatar", true}});
  ASSERT_EQ(ticketReply.status(), 200);
  const auto ticket = ticketReply.result()["avatarUpload"];
  const auto bytes = jpegBytes(300);
  ASSERT_EQ(putUpload(service, ticket["uploadUrl"], bytes).status(), 200);

  auto confirm = client.patch("/api/auth/me/avatar",
                              Json{{"objectKey", ticket["objectKey"]}, {"avatarUrl", ticket["avatarUrl"]}});
  ASSERT_EQ(confirm.status(), 200) << confirm.response.body;
  EXPECT_EQ(confirm.result()["avatarUrl"], ticket["avatarUrl"]);
  EXPECT_EQ(client.get("/api/session").result()["user"]["avatarUrl"], ticket["avatarUrl"]);

  // The confirmed URL must return the uploaded bytes unchanged. nosniff makes the browser keep to
  // the declared image type instead of guessing one from the content.
  auto media = client.get(targetOf(ticket["avatarUrl"]));
  EXPECT_EQ(media.status(), 200);
  EXPECT_EQ(media.response.body, bytes);
  EXPECT_EQ(media.response.header("Content-Type"), "image/jpeg");
  EXPECT_EQ(media.response.header("X-Content-Type-Options"), "nosniff");
  (void)id;
}

TEST(AvatarFlow, ConfirmRefusesForeignMissingOrUnfinishedUploads) {
  TestService service;
  Client alice(service), bob(service);
  alice.signUp("alice");
  bob.signUp("bobby");
  const auto aliceTicket =
      alice.post("/api/me/update", Json{{"update_avatar", true}}).result()["avatarUpload"];
  const auto bobTicket = bob.post("/api/me/update", Json{{"update_avatar", true}}).result()["avatarUpload"];
  // Bob's upload is complete, so the 403 for his key below comes from ownership and not from a
  // missing object. Alice's own ticket stays unused, which gives the 409.
  ASSERT_EQ(putUpload(service, bobTicket["uploadUrl"], jpegBytes()).status(), 200);

  struct Case {
    const char* name;
    Json body;
    int status;
  };
  // A key that climbs out of its folder gets the same 403 as another listener's key. Only the
  // caller's own key gets as far as the question whether the bytes have arrived.
  const Case cases[] = {
      {"someone else's upload", Json{{"objectKey", bobTicket["objectKey"]}}, 403},
      {"unknown key", Json{{"objectKey", "avatars/x/../../etc/passwd"}}, 403},
      {"not uploaded yet", Json{{"objectKey", aliceTicket["objectKey"]}}, 409},
      {"missing key", Json::object(), 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(alice.patch("/api/auth/me/avatar", c.body).status(), c.status);
  }
  // None of the refused confirmations may leave an avatar behind.
  EXPECT_TRUE(alice.get("/api/session").result()["user"]["avatarUrl"].is_null());
}

TEST(AvatarFlow, TheSignupPictureIsConfirmedBeforeTheAddressIsVerified) {
  TestService service;
  Client client(service);
  // choseAvatar makes the sign-up reply itself carry a ticket. Confirming it has to work in a
  // session whose address is still unverified.
  auto signup = client.post("/api/signup/email/web", Json{{"email", emailOf("fresh")},
                                                          {"password", kPassword},
                                                          {"username", "fresh"},
                                                          {"profileType", "user"},
                                                          {"choseAvatar", true}});
  ASSERT_EQ(signup.status(), 201);
  const auto ticket = signup.result()["avatarUpload"];
  ASSERT_EQ(putUpload(service, ticket["uploadUrl"], jpegBytes()).status(), 200);
  auto confirm = client.patch("/api/auth/me/avatar",
                              Json{{"objectKey", ticket["objectKey"]}, {"avatarUrl", ticket["avatarUrl"]}});
  EXPECT_EQ(confirm.status(), 200) << confirm.response.body;
  const auto session = client.get("/api/session").result();
  // Shows that the confirmation above really ran before verification.
  EXPECT_FALSE(session["emailVerified"].get<bool>());
  EXPECT_EQ(session["user"]["avatarUrl"], ticket["avatarUrl"]);
  // A new ticket still needs a verified address.
  auto another = client.post("/api/me/update", Json{{"update_avatar", true}});
  EXPECT_EQ(another.status(), 403);
  EXPECT_EQ(another.code(), "EMAIL_NOT_VERIFIED");
}

TEST(MeDelete, RemovesTheAccountAndItsSessions) {
  TestService service;
  Client client(service);
  client.signUp("alice");
  // A second session of the same account, which the deletion must end although another client asks
  // for it.
  Client otherDevice(service);
  ASSERT_EQ(otherDevice.logIn(emailOf("alice")).status(), 200);
  auto reply = client.post("/api/me/delete");
  ASSERT_EQ(reply.status(), 200);
  // The deleting client loses its cookie through the reply. The other device still sends its own,
  // so its 401 shows that the session is gone on the server.
  EXPECT_TRUE(client.cookie(kSessionCookie).empty());
  EXPECT_EQ(otherDevice.get("/api/session").status(), 401);
  EXPECT_EQ(Client(service).logIn(emailOf("alice")).status(), 401);
  EXPECT_FALSE(service.app().users.byUsername("alice"));
}

}  // namespace
}  // namespace velko::test
