// The development count of a listener's realtime connections: it follows sockets as they open
// and close, and is served only with --dev.
#include <thread>

#include "live_listeners.hpp"

namespace velko::test {
namespace {

class DevSockets : public LiveListeners {
 protected:
  void tune(Settings& settings) override { settings.dev = true; }

  void SetUp() override {
    LiveListeners::SetUp();
    alice = addListener("alice");
    bob = addListener("bob");
  }

  Json countOf(const std::string& username) {
    return call(bob, http::verb::get, "/dev/sockets?username=" + username);
  }

  // The count once it reaches the expected value; a closed socket leaves the registry when the
  // service reads the close, a moment after the client sent it.
  std::size_t settledCount(const std::string& username, std::size_t expected) {
    const auto end = std::chrono::steady_clock::now() + kSocketWait;
    std::size_t seen = 0;
    do {
      const auto reply = countOf(username);
      EXPECT_EQ(reply["status"], 200) << reply.dump();
      seen = reply["result"]["sockets"].get<std::size_t>();
      if (seen == expected) return seen;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < end);
    return seen;
  }

  std::string alice, bob;
};

TEST_F(DevSockets, CountsEachOpenConnectionOfTheListener) {
  EXPECT_EQ(settledCount("alice", 0), 0u);
  auto first = openSocket(alice, "/ws");
  auto second = openSocket(alice, "/api/ws");
  auto bobs = openSocket(bob);
  drain(*first);
  drain(*second);
  drain(*bobs);
  EXPECT_EQ(settledCount("alice", 2), 2u);
  EXPECT_EQ(settledCount("bob", 1), 1u);
  EXPECT_EQ(countOf("alice")["result"]["username"], "alice");

  first->close(websocket::close_code::normal);
  EXPECT_EQ(settledCount("alice", 1), 1u);
  second->close(websocket::close_code::normal);
  EXPECT_EQ(settledCount("alice", 0), 0u);
  EXPECT_EQ(settledCount("bob", 1), 1u);
}

TEST_F(DevSockets, NamesWhatIsWrongWithTheQuestion) {
  const struct {
    std::string target;
    int status;
  } cases[] = {
      {"/dev/sockets", 400},
      {"/dev/sockets?username=", 400},
      {"/dev/sockets?username=nobody", 404},
  };
  for (const auto& c : cases) {
    const auto reply = call(bob, http::verb::get, c.target);
    EXPECT_EQ(reply["status"], c.status) << c.target << " " << reply.dump();
    EXPECT_EQ(reply["success"], false) << c.target;
  }
}

class DevSocketsWithoutDevMode : public LiveListeners {};

TEST_F(DevSocketsWithoutDevMode, IsNotServed) {
  const auto alice = addListener("alice");
  auto socket = openSocket(alice);
  drain(*socket);
  EXPECT_EQ(call(alice, http::verb::get, "/dev/sockets?username=alice")["status"], 404);
}

}  // namespace
}  // namespace velko::test
