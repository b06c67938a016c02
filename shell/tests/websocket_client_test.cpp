/*
 * Runs WebSocketClient against a loopback server and checks opening, text exchange, closing and
 * refusal. A socket is opened through a callback that delivers an id, and that id is then used to
 * send, to ask for the next event and to close. Events are pulled one at a time with next_event,
 * and an id stops working once its close event has been delivered. The client borrows the
 * HttpClient whose allow list decides which addresses may be opened.
 */
#include "net/websocket_client.hpp"

#include <gtest/gtest.h>

#include "core/messages.hpp"
#include "loopback_server.hpp"

namespace velko::net {
namespace {

using velko::testing::ConnectionCounter;
using velko::testing::LoopbackServer;
using velko::testing::spin_until;

std::string ws_url(const LoopbackServer& server, const std::string& path) {
  return "ws://" + server.origin().substr(7) + path;
}

// Turns the callback interface into a blocking call by spinning until the answer arrives. A
// timeout is recorded with EXPECT, since ASSERT cannot be used in a function that returns a value,
// and a failed outcome is returned so the caller can still go on.
Outcome<std::uint64_t> open_and_wait(WebSocketClient& sockets, const std::string& url) {
  std::optional<Outcome<std::uint64_t>> out;
  sockets.open({url, {}}, [&](Outcome<std::uint64_t> o) { out = std::move(o); });
  EXPECT_TRUE(spin_until([&] { return out.has_value(); }));
  return out ? *out : Outcome<std::uint64_t>::fail("no answer");
}

Outcome<SocketEvent> next_and_wait(WebSocketClient& sockets, std::uint64_t id) {
  std::optional<Outcome<SocketEvent>> out;
  sockets.next_event(id, [&](Outcome<SocketEvent> o) { out = std::move(o); });
  EXPECT_TRUE(spin_until([&] { return out.has_value(); }));
  return out ? *out : Outcome<SocketEvent>::fail("no answer");
}

TEST(WebSocketClient, ExchangesTextAndReportsTheServersClose) {
  LoopbackServer server;
  server.on_websocket("/ws");
  // The list holds an http origin while the socket URL uses ws, so the client has to treat the two
  // schemes as matching. Declared before the client that uses it, this object is also destroyed
  // after it.
  HttpClient http(AllowList({server.origin()}), "");
  WebSocketClient sockets(http);
  auto id = open_and_wait(sockets, ws_url(server, "/ws"));
  ASSERT_TRUE(id.value) << id.error;

  EXPECT_TRUE(sockets.send({*id.value, false, R"({"type":"ping"})", {}}).value);
  auto echo = next_and_wait(sockets, *id.value);
  ASSERT_TRUE(echo.value) << echo.error;
  EXPECT_EQ(echo.value->kind, SocketEvent::Kind::Text);
  EXPECT_EQ(echo.value->text, R"(echo:{"type":"ping"})");

  // The server answers this text by closing with code 4001 and a reason, which arrives as an
  // ordinary event.
  sockets.send({*id.value, false, "close", {}});
  auto closed = next_and_wait(sockets, *id.value);
  ASSERT_TRUE(closed.value);
  EXPECT_EQ(closed.value->kind, SocketEvent::Kind::Close);
  EXPECT_EQ(closed.value->code, 4001);
  EXPECT_EQ(closed.value->text, "asked to close");
  // After the close event the id is released.
  EXPECT_EQ(next_and_wait(sockets, *id.value).error, messages::kUnknownHandle);
  EXPECT_EQ(sockets.open_sockets(), 0u);
}

TEST(WebSocketClient, RefusesOutOfScopeAddressesWithoutConnecting) {
  LoopbackServer server;
  ConnectionCounter outside;
  HttpClient http(AllowList({server.origin()}), "");
  WebSocketClient sockets(http);
  // In order: a port outside the list, wss where only the plain scheme is listed, a URL that is
  // not a WebSocket address, and a listed host with user info in front.
  const std::string urls[] = {"ws://" + outside.origin().substr(7) + "/ws",
                              "wss://" + server.origin().substr(7) + "/ws", server.url("/ws"),
                              "ws://evil@" + server.origin().substr(7) + "/ws"};
  for (const auto& url : urls)
    EXPECT_EQ(open_and_wait(sockets, url).error, messages::scope_refused(url)) << url;
  // Each refusal has been waited for by now, so a connection attempt made before answering would
  // already have been started.
  EXPECT_EQ(outside.connections(), 0);
}

TEST(WebSocketClient, SendAndCloseOnUnknownIdsAreRefused) {
  LoopbackServer server;
  HttpClient http(AllowList({server.origin()}), "");
  WebSocketClient sockets(http);
  EXPECT_EQ(sockets.send({9, false, "x", {}}).error, messages::kUnknownHandle);
  EXPECT_EQ(sockets.close({9, 1000, ""}).error, messages::kUnknownHandle);
}

TEST(WebSocketClient, CloseAllAnswersAWaitingPageWithAClose) {
  LoopbackServer server;
  server.on_websocket("/ws");
  HttpClient http(AllowList({server.origin()}), "");
  WebSocketClient sockets(http);
  auto id = open_and_wait(sockets, ws_url(server, "/ws"));
  ASSERT_TRUE(id.value);
  std::optional<Outcome<SocketEvent>> waiting;
  sockets.next_event(*id.value, [&](Outcome<SocketEvent> o) { waiting = std::move(o); });
  // The pending callback must run before close_all returns, because the next line checks the
  // result without spinning.
  sockets.close_all();
  ASSERT_TRUE(waiting.has_value());
  EXPECT_EQ(waiting->value->kind, SocketEvent::Kind::Close);
  EXPECT_EQ(sockets.open_sockets(), 0u);
}

}  // namespace
}  // namespace velko::net
