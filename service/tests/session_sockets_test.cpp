// Realtime sockets live no longer than the session they were opened with: every way a session
// ends closes its sockets, and a socket whose session expired is closed when it is next used.
#include "live_listeners.hpp"

namespace velko::test {
namespace {

class SessionSockets : public LiveListeners {
 protected:
  // A POST with the given cookie; the reply status.
  unsigned post(const std::string& cookie, const std::string& target, const Json& body = nullptr) {
    http::request<http::string_body> request{http::verb::post, target, 11};
    request.set(http::field::cookie, cookie);
    request.set("x-requested-via", "radezuvevad");
    if (!body.is_null()) {
      request.set(http::field::content_type, "application/json");
      request.body() = body.dump();
    }
    return once(std::move(request)).result_int();
  }

  unsigned sessionStatus(const std::string& cookie) {
    http::request<http::string_body> request{http::verb::get, "/api/session", 11};
    request.set(http::field::cookie, cookie);
    return once(std::move(request)).result_int();
  }

  // A socket of the "live" listener opened with the session the cookie carries.
  std::unique_ptr<Socket> socketWith(const std::string& cookie) {
    cookies["usr_live"] = cookie;
    return openSocket("usr_live");
  }
};

TEST_F(SessionSockets, EndingASessionClosesTheSocketsOfThatSessionOnly) {
  struct Ending {
    const char* name;
    const char* target;
    Json body;
    unsigned status;
  };
  const Ending endings[] = {
      {"log-out", "/api/logout", nullptr, 200},
      {"log-in again, which replaces the session", "/api/login/email/web",
       Json{{"email", "live@example.test"}, {"password", "Secret123"}}, 200},
      {"sign-up, which replaces the session", "/api/signup/email/web",
       Json{{"email", "newcomer@example.test"}, {"password", "Secret123"}, {"username", "newcomer"}}, 201},
  };
  for (const auto& ending : endings) {
    SCOPED_TRACE(ending.name);
    const auto ended = logIn();
    const auto other = logIn();
    auto endedSocket = socketWith(ended);
    auto otherSocket = socketWith(other);
    ASSERT_TRUE(drain(*endedSocket).empty());

    EXPECT_EQ(post(ended, ending.target, ending.body), ending.status);
    EXPECT_EQ(sessionStatus(ended), 401u);
    EXPECT_TRUE(closedByService(*endedSocket)) << "the socket of the ended session stayed open";

    // The listener's other session and its socket carry on.
    EXPECT_EQ(sessionStatus(other), 200u);
    app->hub().sendToUser("usr_live", R"({"type":"still-here"})");
    const auto frames = drain(*otherSocket);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]["type"], "still-here");
  }
}

TEST_F(SessionSockets, DeletingTheAccountClosesEverySocketOfIt) {
  auto first = socketWith(logIn());
  const auto cookie = logIn();
  auto second = socketWith(cookie);
  EXPECT_EQ(post(cookie, "/api/me/delete"), 200u);
  EXPECT_TRUE(closedByService(*first));
  EXPECT_TRUE(closedByService(*second));
}

TEST_F(SessionSockets, ASocketWhoseSessionExpiredIsClosedWhenNextUsed) {
  // The socket's own ping, then a frame pushed to it.
  for (const bool pinged : {true, false}) {
    SCOPED_TRACE(pinged ? "a ping it sends" : "a frame pushed to it");
    clockShiftMs = 0;
    const auto id = addListener(pinged ? "pinger" : "reader");  // a session that ends an hour from now
    auto socket = openSocket(id);
    ASSERT_TRUE(drain(*socket).empty());

    clockShiftMs = 3601LL * 1000;
    if (pinged)
      sendFrame(*socket, Json{{"type", "ping"}, {"ts", 1}});
    else
      app->hub().sendToUser(id, R"({"type":"late"})");
    const auto frames = framesUntilClosed(*socket);
    ASSERT_TRUE(frames.has_value()) << "the socket outlived its session";
    EXPECT_TRUE(frames->empty()) << "a frame reached a socket whose session expired: " << frames->front();
  }
}

}  // namespace
}  // namespace velko::test
