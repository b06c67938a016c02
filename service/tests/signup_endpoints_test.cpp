/*
 * Exercises signing up by email and the username check that goes with it. The signup tests start
 * from one valid request body and change single fields, so that a refusal can be traced to the
 * changed field. Results are read from the reply, from the client's cookies and in places straight
 * from the user store, which shows what was really saved. Each test has a service of its own, so a
 * name counts as taken only if that test signed it up first.
 */
#include "core/cookies.hpp"
#include "test_support.hpp"

namespace velko::test {
namespace {

// The address is derived from the username, so two bodies with different names do not clash on
// email either.
Json signupBody(const std::string& username) {
  return Json{{"email", emailOf(username)},
              {"password", kPassword},
              {"username", username},
              {"profileType", "artist"},
              {"choseAvatar", false}};
}

TEST(SignupEndpoint, CreatesAnUnverifiedSignedInAccount) {
  TestService service;
  Client client(service);
  auto reply = client.post("/api/signup/email/web", signupBody("newbie"));
  ASSERT_EQ(reply.status(), 201) << reply.response.body;
  EXPECT_FALSE(reply.result()["emailVerified"].get<bool>());
  EXPECT_EQ(reply.result()["user"]["profileType"], "artist");
  EXPECT_FALSE(reply.result().contains("avatarUpload"));
  // Signing up also signs the client in: the session works at once, although the address is still
  // unverified.
  EXPECT_FALSE(client.cookie(kSessionCookie).empty());
  auto session = client.get("/api/session");
  EXPECT_EQ(session.status(), 200);
  EXPECT_FALSE(session.result()["emailVerified"].get<bool>());
  const auto stored = service.app().users.byUsername("newbie");
  ASSERT_TRUE(stored);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test. What is stored is an Argon2id hash and not the password.
  EXPECT_EQ(stored->passwordHash.rfind("$argon2id$", 0), 0u);
}

TEST(SignupEndpoint, HandsOutAnAvatarTicketWhenAPictureWasChosen) {
  TestService service;
  Client client(service);
  auto body = signupBody("pictured");
  body["choseAvatar"] = true;
  auto reply = client.post("/api/signup/email/web", body);
  ASSERT_EQ(reply.status(), 201);
  const auto& ticket = reply.result()["avatarUpload"];
  const auto userId = reply.result()["user"]["id"].get<std::string>();
  EXPECT_EQ(ticket["contentType"], "image/jpeg");
  EXPECT_GT(ticket["maxBytes"].get<long long>(), 0);
  const auto key = ticket["objectKey"].get<std::string>();
  // The key contains the new account's id, which keeps the upload inside that user's own folder.
  EXPECT_EQ(key.rfind("avatars/" + userId + "/", 0), 0u);
  // Upload and later display use the same key under different paths. The "?" after the key shows
  // that the upload URL carries a query, which the public one does not.
  EXPECT_EQ(ticket["uploadUrl"].get<std::string>().rfind("http://127.0.0.1:8787/uploads/" + key + "?", 0),
            0u);
  EXPECT_EQ(ticket["avatarUrl"], "http://127.0.0.1:8787/media/" + key);
}

TEST(SignupEndpoint, RefusesInvalidFieldsAndTakenNamesOrAddresses) {
  TestService service;
  Client first(service);
  first.signUp("taken");
  struct Case {
    const char* name;
    Json patch;
    int status;
    const char* code;
  };
  // The last two cases differ from the existing account in capitals only, so both addresses and
  // usernames are compared without regard to case. They give 409, where a malformed field gives
  // 400.
  const Case cases[] = {
      {"bad email", Json{{"email", "nope"}}, 400, "VALIDATION_FAILED"},
      {"weak password", Json{{"password", "password"}}, 400, "VALIDATION_FAILED"},
      {"short username", Json{{"username", "ab"}}, 400, "VALIDATION_FAILED"},
      {"sql in username", Json{{"username", "x'; drop table users;--"}}, 400, "VALIDATION_FAILED"},
      {"unknown role", Json{{"profileType", "admin"}}, 400, "VALIDATION_FAILED"},
      {"wrong type", Json{{"choseAvatar", "yes"}}, 400, "VALIDATION_FAILED"},
      {"email in use", Json{{"email", "TAKEN@example.test"}}, 409, "EMAIL_TAKEN"},
      {"username in use", Json{{"username", "Taken"}}, 409, "USERNAME_TAKEN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Client client(service);
    auto body = signupBody("fresh");
    // Overwrites just the patched field and keeps the other valid ones.
    body.update(c.patch);
    auto reply = client.post("/api/signup/email/web", body);
    EXPECT_EQ(reply.status(), c.status) << reply.response.body;
    EXPECT_EQ(reply.code(), c.code);
    EXPECT_TRUE(client.cookie(kSessionCookie).empty());
  }
  // Most cases keep the username "fresh", so finding it here would mean that a refused signup had
  // still created an account.
  EXPECT_FALSE(service.app().users.byUsername("fresh"));
}

TEST(UsernameAvailability, ReportsAvailableTakenOrInvalidWithTheRule) {
  TestService service;
  Client client(service);
  client.signUp("taken");
  struct Case {
    const char* query;
    bool available;
    const char* reason;
    const char* message;
  };
  // A null reason or message means that it is not checked. The "%21" is an encoded "!", so the
  // name is decoded before the rule is applied. An empty name gets the same message as one that is
  // too short.
  const Case cases[] = {
      {"free_name", true, nullptr, nullptr},
      {"taken", false, "taken", nullptr},
      {"TAKEN", false, "taken", nullptr},
      {"ab", false, "invalid", "Username must be at least 3 characters"},
      {"bad%21name", false, "invalid", "Use letters, numbers, underscores, and periods only"},
      {"", false, "invalid", "Username must be at least 3 characters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    auto reply = client.get(std::string("/api/signup/username/available?username=") + c.query);
    // Taken and invalid names are ordinary answers with status 200. The verdict is in the body.
    ASSERT_EQ(reply.status(), 200);
    EXPECT_EQ(reply.result()["available"].get<bool>(), c.available);
    if (c.reason) EXPECT_EQ(reply.result()["reason"], c.reason);
    if (c.message) EXPECT_EQ(reply.result()["message"], c.message);
  }
}

}  // namespace
}  // namespace velko::test
