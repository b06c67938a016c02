// Requests for a Host that is not one of the service's own names are refused before they reach a
// handler, and links that leave the service are built from its own public origin.
#include "core/cookies.hpp"
#include "realtime/upgrade_policy.hpp"
#include "test_support.hpp"

namespace velko::test {
namespace {

TEST(HostRefusal, AForeignHostReachesNoHandler) {
  TestService service;
  Client client(service);
  client.signUp("alice");
  auto reset = client.build("POST", "/api/password/reset/send", Json{{"email", emailOf("alice")}});
  // The header is replaced after the request is built, so the Host is the only thing wrong with an
  // otherwise ordinary request.
  reset.headers["host"] = "attacker.example";
  const auto reply = client.send(reset);
  EXPECT_EQ(reply.status(), 421);
  EXPECT_EQ(reply.code(), "MISDIRECTED_REQUEST");
  // The status alone would not show that the handler was skipped; an empty outbox shows that no
  // reset mail was written.
  EXPECT_TRUE(service.app().outbox.forRecipient(emailOf("alice")).empty());

  auto media = client.build("GET", "/media/anything.jpg");
  // The Host is judged before the path, so a media request is refused with 421 whether or not such
  // a file exists.
  media.headers["host"] = "attacker.example:8787";
  EXPECT_EQ(client.send(media).status(), 421);
}

TEST(HostRefusal, ARebindingPageWithAMatchingOriginIsRefused) {
  TestService service;
  Client owner(service);
  owner.signUp("alice");
  Client page(service);
  auto login =
      page.build("POST", "/api/login/email/web", Json{{"email", emailOf("alice")}, {"password", kPassword}});
  login.headers["host"] = "rebind.example:8787";
  // Origin and Host agree, so a check that only compares the two would let this through. The
  // refusal has to come from the Host not being one of the service's names.
  login.headers["origin"] = "http://rebind.example:8787";
  const auto reply = page.send(login);
  EXPECT_EQ(reply.status(), 421);
  // The password was right, so a missing session cookie shows that the log-in did not take place.
  EXPECT_TRUE(page.cookie(kSessionCookie).empty());

  auto upgrade = Request::fromTarget("GET", "/ws");
  upgrade.headers["host"] = "rebind.example:8787";
  upgrade.headers["origin"] = "http://rebind.example:8787";
  // The upgrade carries the owner's valid session, which rules out a missing log-in as the reason
  // for the refusal.
  upgrade.headers["cookie"] = std::string(kSessionCookie) + "=" + owner.cookie(kSessionCookie);
  const auto decision = decideUpgrade(service.app(), upgrade);
  EXPECT_FALSE(decision.allowed);
  EXPECT_EQ(decision.refusal.status, 421);
}

TEST(HostRefusal, ResetLinksUseThePublicOriginWhateverTheHost) {
  // The empty string stands for no configured origin, where links fall back to the service's local
  // address.
  for (const std::string& configured : {std::string(), std::string("https://music.example")}) {
    auto settings = TestService::defaultSettings();
    settings.publicOrigin = configured;
    TestService service(settings);
    Client client(service);
    client.signUp("alice");
    auto reset = client.build("POST", "/api/password/reset/send", Json{{"email", emailOf("alice")}});
    // Without a configured origin the request names localhost while the expected link has the
    // numeric loopback address, so a link copied from the Host would fail.
    reset.headers["host"] = configured.empty() ? "localhost:8787" : "music.example";
    EXPECT_EQ(client.send(reset).status(), 200);
    const auto mail = service.app().outbox.forRecipient(emailOf("alice"));
    ASSERT_EQ(mail.size(), 1u);
    const auto expected =
        (configured.empty() ? std::string("http://127.0.0.1:8787") : configured) + "/reset-password?token=";
    // Only the start is compared, because the test does not know the token that follows. A mail
    // without a link becomes an empty string and fails the check.
    EXPECT_EQ(mail.front().link.value_or("").rfind(expected, 0), 0u) << mail.front().link.value_or("");
  }
}

TEST(HostRefusal, TheOutboxAnswersOnlyLoopbackPeersThatNameTheService) {
  auto settings = TestService::defaultSettings();
  settings.dev = true;
  // Listing this origin is what makes its host and port acceptable as a Host, which the second
  // case relies on.
  settings.allowedOrigins = {"http://127.0.0.1:5173"};
  TestService service(settings);
  Client client(service);
  client.signUp("alice", false);
  client.post("/api/email/verify/send");
  struct Case {
    const char* host;
    const char* peer;
    int status;
  };
  // Both conditions have to hold. A foreign Host gets 421 even from loopback, and a right Host
  // does not help a peer from elsewhere, who gets 404.
  const Case cases[] = {
      {"127.0.0.1:8787", "127.0.0.1", 200},
      {"127.0.0.1:5173", "127.0.0.1", 200},  // through the development server's forwarding
      {"attacker.example", "127.0.0.1", 421},
      {"rebind.example:8787", "127.0.0.1", 421},
      {"127.0.0.1:8787", "192.0.2.10", 404},
  };
  for (const auto& c : cases) {
    auto request = client.build("GET", "/dev/outbox?to=" + emailOf("alice"));
    request.headers["host"] = c.host;
    request.remoteAddress = c.peer;
    const auto reply = client.send(request);
    EXPECT_EQ(reply.status(), c.status) << c.host << " from " << c.peer;
    // The accepted cases also have to find the one message for alice, so an empty list with status
    // 200 fails.
    if (c.status == 200) EXPECT_EQ(reply.result()["messages"].size(), 1u);
  }
}

}  // namespace
}  // namespace velko::test
