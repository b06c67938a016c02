/*
 * Exercises the hub that pushes text to a user's live connections, and the decision whether a
 * request may be upgraded to a socket. Recording sinks are attached under user and session ids, so
 * the tests can read back what was sent or closed. The upgrade cases run a table of paths, cookies
 * and origins against an app with one signed-up user.
 */
#include "realtime/hub.hpp"
#include "realtime/upgrade_policy.hpp"
#include "test_support.hpp"

namespace velko::test {
namespace {

struct RecordingSink : RealtimeSink {
  std::vector<std::string> sent;
  bool closed = false;
  void sendText(const std::string& text) override { sent.push_back(text); }
  void close() override { closed = true; }
};

TEST(RealtimeHub, FansOutToEveryConnectionOfTheUserOnly) {
  RealtimeHub hub;
  auto a1 = std::make_shared<RecordingSink>();
  auto a2 = std::make_shared<RecordingSink>();
  auto b = std::make_shared<RecordingSink>();
  hub.attach("a", "s1", a1);
  const auto second = hub.attach("a", "s2", a2);
  hub.attach("b", "s3", b);
  EXPECT_EQ(hub.sendToUser("a", "hello"), 2);
  EXPECT_EQ(a1->sent, std::vector<std::string>{"hello"});
  EXPECT_EQ(a2->sent, std::vector<std::string>{"hello"});
  EXPECT_TRUE(b->sent.empty());
  // Detach takes the handle that attach returned, so a2 leaves while a1 stays, and the delivery
  // count drops from 2 to 1.
  hub.detach(second);
  EXPECT_EQ(hub.sendToUser("a", "again"), 1);
  hub.closeSession("s1");
  EXPECT_TRUE(a1->closed);
  EXPECT_FALSE(b->closed);
  // The reset has to follow the last read through b. It drops the test's own reference, and the
  // count of 0 holds only if the hub keeps no owning pointer.
  b.reset();  // a connection that went away is skipped
  EXPECT_EQ(hub.sendToUser("b", "x"), 0);
}

TEST(RealtimeHub, AnswersPingWithPongAndIgnoresTheRest) {
  RealtimeHub hub;
  EXPECT_EQ(Json::parse(*hub.answerClientFrame("a", R"({"type":"ping","ts":1234})")),
            Json({{"type", "pong"}, {"ts", 1234}}));
  for (const char* frame : {"not json", "[]", R"({"type":5})", R"({"type":"typing","conversationId":"c"})"})
    EXPECT_EQ(hub.answerClientFrame("a", frame), std::nullopt) << frame;
}

TEST(UpgradePolicy, NeedsASessionAndNoForeignOrigin) {
  TestService service;
  Client client(service);
  const auto id = client.signUp("alice");
  const auto session = "velko_session=" + client.cookie("velko_session");
  struct Case {
    const char* path;
    std::string cookie;
    const char* origin;
    bool allowed;
    int status;
  };
  // Allowed rows carry status 0 as a filler, because the loop compares the user id for them and
  // the refusal status for the others.
  const Case cases[] = {
      {"/ws", session, nullptr, true, 0},
      {"/api/ws", session, "http://127.0.0.1:8787", true, 0},
      {"/ws", "", nullptr, false, 401},
      {"/ws", "velko_session=forged", nullptr, false, 401},
      {"/ws", session, "https://evil.example", false, 403},
      {"/other", session, nullptr, false, 404},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.cookie + " " + (c.origin ? c.origin : ""));
    Request request = Request::fromTarget("GET", c.path);
    // The host equals the host and port in the second row's origin, which is what makes that
    // origin count as the service's own.
    request.headers["host"] = "127.0.0.1:8787";
    if (!c.cookie.empty()) request.headers["cookie"] = c.cookie;
    if (c.origin) request.headers["origin"] = c.origin;
    const auto decision = decideUpgrade(service.app(), request);
    EXPECT_EQ(decision.allowed, c.allowed);
    if (c.allowed)
      EXPECT_EQ(decision.userId, id);
    else
      EXPECT_EQ(decision.refusal.status, c.status);
  }
}

}  // namespace
}  // namespace velko::test
