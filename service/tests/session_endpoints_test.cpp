/*
 * Exercises sessions, login, logout and the rules that stand in front of the endpoints, by sending
 * requests and reading status, error code and cookies. Each test starts its own service, so
 * accounts, throttles and log lines do not carry over. A client keeps its cookies from one request
 * to the next, and several tests depend on that order: sign up or log in first, then call. Copying
 * a client freezes its cookies at that moment, which is how an old session id is replayed after
 * login or logout has replaced or ended it.
 */
#include "core/cookies.hpp"
#include "test_support.hpp"

namespace velko::test {
namespace {

TEST(SessionEndpoint, AnswersTheSignedInUserOr401) {
  TestService service;
  Client client(service);
  auto anonymous = client.get("/api/session");
  EXPECT_EQ(anonymous.status(), 401);
  EXPECT_EQ(anonymous.code(), "UNAUTHENTICATED");
  EXPECT_FALSE(anonymous.json["success"].get<bool>());

  // A plain signUp leaves the client signed in with a verified address, as the last check of this
  // test shows. Passing false as the second argument gives an unverified account.
  const auto id = client.signUp("alice");
  auto reply = client.get("/api/session");
  ASSERT_EQ(reply.status(), 200);
  const auto& user = reply.result()["user"];
  EXPECT_EQ(user["id"], id);
  EXPECT_EQ(user["email"], emailOf("alice"));
  EXPECT_EQ(user["username"], "alice");
  EXPECT_EQ(user["profileType"], "user");
  EXPECT_TRUE(user.contains("displayName"));
  EXPECT_TRUE(user["avatarUrl"].is_null());
  EXPECT_TRUE(reply.result()["emailVerified"].get<bool>());
}

// A wrong password and an unknown address must look the same to the caller, in status, code and
// message. Otherwise the reply would tell which addresses have an account.
TEST(LoginEndpoint, RefusesWrongCredentialsWithOneMessage) {
  TestService service;
  Client owner(service);
  owner.signUp("alice");
  struct Case {
    Json body;
    int status;
    const char* code;
  };
  // A missing or non-text field is a malformed request and gives 400. Text that is not an email
  // address is still looked up like any other, so the quoted SQL simply matches no account and
  // gives 401.
  const Case cases[] = {
      {Json{{"email", emailOf("alice")}, {"password", "Wrong1234"}}, 401, "INVALID_CREDENTIALS"},
      {Json{{"email", "nobody@example.test"}, {"password", kPassword}}, 401, "INVALID_CREDENTIALS"},
      {Json{{"email", emailOf("alice")}}, 400, "VALIDATION_FAILED"},
      {Json{{"email", 42}, {"password", kPassword}}, 400, "VALIDATION_FAILED"},
      {Json{{"email", "' OR 1=1 --"}, {"password", "' OR 1=1 --"}}, 401, "INVALID_CREDENTIALS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body.dump());
    // A new client for each case starts without cookies from the case before.
    Client client(service);
    auto reply = client.post("/api/login/email/web", c.body);
    EXPECT_EQ(reply.status(), c.status);
    EXPECT_EQ(reply.code(), c.code);
    // A refused login must not hand out a session or a token.
    EXPECT_TRUE(reply.response.headerValues("Set-Cookie").empty());
  }
  Client client(service);
  EXPECT_EQ(client.post("/api/login/email/web", Json{{"email", emailOf("alice")}, {"password", "x"}})
                .json["error"]["message"],
            client.post("/api/login/email/web", Json{{"email", "no@one.test"}, {"password", "x"}})
                .json["error"]["message"]);
}

TEST(LoginEndpoint, SetsCookiesAndRotatesTheSessionId) {
  TestService service;
  Client client(service);
  client.signUp("alice");
  const auto signupSession = client.cookie(kSessionCookie);
  Client stale = client;  // keeps the pre-login cookies

  // The address is entered with spaces around it and in capitals, so login has to trim it and
  // ignore case to find the account.
  auto reply = client.logIn("  ALICE@example.test ");
  ASSERT_EQ(reply.status(), 200) << reply.response.body;
  EXPECT_TRUE(reply.result()["emailVerified"].get<bool>());
  const auto cookies = reply.response.headerValues("Set-Cookie");
  // The order is part of what is checked: the session cookie comes first and the token cookie
  // second.
  ASSERT_EQ(cookies.size(), 2u);
  EXPECT_NE(cookies[0].find("velko_session="), std::string::npos);
  EXPECT_NE(cookies[0].find("HttpOnly"), std::string::npos);
  EXPECT_NE(cookies[0].find("Path=/"), std::string::npos);
  EXPECT_NE(cookies[0].find("SameSite=Lax"), std::string::npos);
  EXPECT_NE(cookies[1].find("csrfToken="), std::string::npos);
  // The token cookie must stay readable for scripts, because a page has to copy its value into the
  // x-csrf-token header. The session cookie above is closed to scripts.
  EXPECT_EQ(cookies[1].find("HttpOnly"), std::string::npos);

  EXPECT_NE(client.cookie(kSessionCookie), signupSession);
  EXPECT_EQ(client.get("/api/session").status(), 200);
  // Login must do more than issue a new id: the id from before it has to stop working too.
  EXPECT_EQ(stale.get("/api/session").status(), 401);
}

TEST(LoginEndpoint, ThrottlesRepeatedFailuresPerAddress) {
  TestService service;
  Client client(service);
  client.signUp("alice");
  Client guesser(service);
  // Ten wrong attempts are still answered normally. The next one is refused with 429 although its
  // password is right, so the throttle takes precedence over the credentials.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(guesser.logIn(emailOf("alice"), "Wrong1234").status(), 401);
  EXPECT_EQ(guesser.logIn(emailOf("alice")).status(), 429);
  // Moves the service's time on by 900001 ms, one more than fifteen minutes, after which the same
  // client can log in again.
  service.advance(15 * 60 * 1000 + 1);
  EXPECT_EQ(guesser.logIn(emailOf("alice")).status(), 200);
}

TEST(LogoutEndpoint, EndsTheSessionAndClearsBothCookies) {
  TestService service;
  Client client(service);
  client.signUp("alice");
  // The copy keeps the session cookie that logout makes the original client drop.
  Client copy = client;
  auto reply = client.post("/api/logout");
  EXPECT_EQ(reply.status(), 200);
  EXPECT_TRUE(reply.success());
  const auto cookies = reply.response.headerValues("Set-Cookie");
  ASSERT_EQ(cookies.size(), 2u);
  // A Max-Age of 0 tells the browser to delete the cookie at once.
  for (const auto& cookie : cookies) EXPECT_NE(cookie.find("Max-Age=0"), std::string::npos);
  // The same session id, replayed, is dead on the service side.
  EXPECT_EQ(copy.get("/api/session").status(), 401);
  // Logging out twice is harmless.
  EXPECT_EQ(client.post("/api/logout").status(), 200);
}

TEST(CrossSiteRules, ApplyToEveryStateChangingRequest) {
  TestService service;
  Client client(service);
  client.signUp("alice");
  struct Case {
    const char* name;
    // These are applied on top of the headers that build supplies. The first case changes nothing,
    // so it also shows that the supplied set is accepted.
    std::map<std::string, std::string> headers;  // overrides; "" removes
    int status;
  };
  // The marker header is required and must have the right value. The token may be absent, but one
  // that is sent has to match the cookie. A foreign origin is refused even with marker and token
  // in order, and so is "null", which browsers send for pages without a usable origin.
  const Case cases[] = {
      {"marker and token", {}, 200},
      {"no marker", {{"x-requested-via", ""}}, 403},
      {"wrong marker", {{"x-requested-via", "other"}}, 403},
      {"no token header (desktop client)", {{"x-csrf-token", ""}}, 200},
      {"token not matching the cookie", {{"x-csrf-token", "forged"}}, 403},
      {"own origin", {{"origin", "http://127.0.0.1:8787"}}, 200},
      {"foreign origin", {{"origin", "https://evil.example"}}, 403},
      {"null origin", {{"origin", "null"}}, 403},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // This endpoint answers 200 for an address without an account, so a 403 here can only come
    // from the cross-site rules.
    auto request = client.build("POST", "/api/password/reset/send", Json{{"email", "someone@example.test"}});
    for (const auto& [name, value] : c.headers) {
      if (value.empty())
        request.headers.erase(name);
      else
        request.headers[name] = value;
    }
    auto reply = client.send(request);
    EXPECT_EQ(reply.status(), c.status) << reply.response.body;
    if (c.status == 403) EXPECT_EQ(reply.code(), "CSRF_REJECTED");
  }
}

TEST(CrossSiteRules, ConfiguredExtraOriginsAreAccepted) {
  auto settings = TestService::defaultSettings();
  settings.allowedOrigins = {"http://127.0.0.1:5173"};
  TestService service(settings);
  Client client(service);
  auto request = client.build("POST", "/api/password/reset/send", Json{{"email", "a@b.co"}});
  // This port differs from the service's own 8787, so the request passes only because the origin
  // is on the configured list.
  request.headers["origin"] = "http://127.0.0.1:5173";
  EXPECT_EQ(client.send(request).status(), 200);
}

TEST(Envelope, UnknownRoutesWrongMethodsAndBrokenBodies) {
  TestService service;
  Client client(service);
  struct Case {
    const char* method;
    const char* target;
    std::string body;
    int status;
    const char* code;
  };
  // An unknown path gives 404, a known path with another method 405. A body that parses but is not
  // an object counts as INVALID_JSON, just like a broken one, while an object with a field of the
  // wrong type gets as far as validation.
  const Case cases[] = {
      {"GET", "/api/nothing/here", "", 404, "NOT_FOUND"},
      {"DELETE", "/api/session", "", 405, "METHOD_NOT_ALLOWED"},
      {"GET", "/api/login/email/web", "", 405, "METHOD_NOT_ALLOWED"},
      {"POST", "/api/login/email/web", "{\"email\":", 400, "INVALID_JSON"},
      {"POST", "/api/login/email/web", "[1,2]", 400, "INVALID_JSON"},
      {"POST", "/api/login/email/web", "\"text\"", 400, "INVALID_JSON"},
      {"POST", "/api/password/reset/send", "{\"email\":[]}", 400, "VALIDATION_FAILED"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.target + " " + c.body);
    auto request = client.build(c.method, c.target);
    // The text is put in after building, since a Json value could not hold a cut-off body such as
    // the one in the fourth case.
    request.body = c.body;
    auto reply = client.send(request);
    EXPECT_EQ(reply.status(), c.status);
    EXPECT_EQ(reply.code(), c.code);
    EXPECT_FALSE(reply.json["success"].get<bool>());
    EXPECT_FALSE(reply.json["error"]["message"].get<std::string>().empty());
  }
}

TEST(EmailNotVerified, RefusesEverySignedInCallButSessionVerificationAndLogout) {
  TestService service;
  Client client(service);
  client.signUp("pending", false);
  struct Case {
    const char* method;
    const char* target;
    Json body;
    int status;
  };
  // The cases share one client and its session, so logout has to stay last: the calls after it
  // would no longer be signed in. Confirming with a wrong code gives 400 and not 403, which shows
  // that the request got past the verification check.
  const Case cases[] = {
      {"GET", "/api/session", nullptr, 200},
      {"POST", "/api/email/verify/send", nullptr, 200},
      {"POST", "/api/email/verify/confirm", Json{{"code", "000000"}}, 400},
      {"GET", "/api/me", nullptr, 403},
      {"POST", "/api/me/update", Json{{"bio", "x"}}, 403},
      {"POST", "/api/me/delete", nullptr, 403},
      {"POST", "/api/reports/create", Json{{"targetType", "other"}, {"targetId", "x"}, {"reason", "r"}}, 403},
      {"POST", "/api/logout", nullptr, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.target);
    auto reply = client.send(client.build(c.method, c.target, c.body));
    EXPECT_EQ(reply.status(), c.status) << reply.response.body;
    if (c.status == 403) EXPECT_EQ(reply.code(), "EMAIL_NOT_VERIFIED");
  }
}

TEST(Logging, NeverWritesPasswordsOrSessionTokens) {
  TestService service;
  Client client(service);
  client.signUp("alice");
  client.logIn(emailOf("alice"));
  client.post("/api/email/verify/send");
  const auto token = client.cookie(kSessionCookie);
  // An empty token would be found at position 0 of any line and fail them all with a misleading
  // message, so it is ruled out first.
  ASSERT_FALSE(token.empty());
  for (const auto& line : service.logLines()) {
    EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
    EXPECT_EQ(line.find(token), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace velko::test
