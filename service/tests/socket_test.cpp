// The service over real sockets: keep-alive, body limits, ranges, cross-site rules and
// the WebSocket upgrade rules.
#include "live_service.hpp"

namespace velko::test {
namespace {

TEST_F(LiveService, KeepsConnectionsAliveAndAnswersRanges) {
  auto socket = connect();
  http::request<http::string_body> ranged{http::verb::get, "/media/audio/live.wav", 11};
  // Both ends of a byte range are inclusive, so 26-51 asks for 51 - 26 + 1 = 26 bytes, which is
  // the length of the alphabet expected below.
  ranged.set(http::field::range, "bytes=26-51");
  auto partial = exchange(socket, ranged);
  EXPECT_EQ(partial.result_int(), 206u);
  EXPECT_EQ(partial[http::field::content_range], "bytes 26-51/5000");
  EXPECT_EQ(partial[http::field::accept_ranges], "bytes");
  EXPECT_EQ(partial[http::field::content_type], "audio/wav");
  EXPECT_EQ(partial.body(), "abcdefghijklmnopqrstuvwxyz");

  // Same connection, second request.
  http::request<http::string_body> head{http::verb::head, "/media/audio/live.wav", 11};
  // The lambda returns a copy of the request with its Host set, and that temporary lives until the
  // write has finished.
  http::write(socket, [&] {
    head.set(http::field::host, host());
    return head;
  }());
  beast::flat_buffer buffer;
  http::response_parser<http::empty_body> parser;
  // A reply to HEAD announces 5000 bytes but sends none. Without skip the parser would expect a
  // body after the header and the read could not end there.
  parser.skip(true);
  http::read(socket, buffer, parser);
  EXPECT_EQ(parser.get().result_int(), 200u);
  EXPECT_EQ(parser.get()[http::field::content_length], "5000");
}

TEST_F(LiveService, RefusesOversizedBodiesAndCrossSiteRequests) {
  http::request<http::string_body> big{http::verb::post, "/api/password/reset/send", 11};
  big.set("x-requested-via", "radezuvevad");
  big.body() = std::string(5000, 'x');
  EXPECT_EQ(once(big).result_int(), 413u);

  const std::string cookie = logIn();
  ASSERT_FALSE(cookie.empty());
  struct Case {
    const char* marker;
    const char* origin;
    unsigned status;
  };
  // The marker header is required even with a valid session cookie, and a foreign Origin is
  // refused even with the marker. A nullptr leaves that header out of the request.
  const Case cases[] = {
      {"radezuvevad", nullptr, 200}, {nullptr, nullptr, 403}, {"radezuvevad", "http://evil.test", 403}};
  for (const auto& c : cases) {
    http::request<http::string_body> request{http::verb::post, "/api/email/verify/send", 11};
    request.set(http::field::cookie, cookie);
    if (c.marker) request.set("x-requested-via", c.marker);
    if (c.origin) request.set(http::field::origin, c.origin);
    EXPECT_EQ(once(request).result_int(), c.status);
  }
}

TEST_F(LiveService, WebSocketUpgradeRulesAndPing) {
  const std::string cookie = logIn();
  struct Case {
    const char* path;
    std::string cookie;
    std::string origin;
    bool accepted;
  };
  // A session cookie is required on both paths. With one, a missing Origin is accepted, but an
  // Origin that is sent has to name the service's own host.
  const Case cases[] = {
      {"/ws", "", "", false},
      {"/api/ws", cookie, "http://evil.test", false},
      {"/ws", cookie, "", true},
      {"/api/ws", cookie, "http://" + host(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " cookie=" + (c.cookie.empty() ? "no" : "yes") +
                 " origin=" + c.origin);
    websocket::stream<tcp::socket> ws(connect());
    // The decorator edits the upgrade request while handshake builds it, so it has to be set
    // before that call.
    ws.set_option(websocket::stream_base::decorator([&](websocket::request_type& request) {
      if (!c.cookie.empty()) request.set(http::field::cookie, c.cookie);
      if (!c.origin.empty()) request.set(http::field::origin, c.origin);
    }));
    beast::error_code error;
    // With an error code a refused upgrade becomes a value to compare instead of an exception that
    // would end the loop.
    ws.handshake(host(), c.path, error);
    EXPECT_EQ(!error, c.accepted) << error.message();
    if (!c.accepted) continue;

    ws.write(asio::buffer(std::string(R"({"type":"ping","ts":42})")));
    // Each read appends to this buffer, so the pong has to be consumed before the next read, or
    // the last comparison would see both messages joined.
    beast::flat_buffer buffer;
    ws.read(buffer);
    // Compares the exact text, so the order of the keys in the reply matters too.
    EXPECT_EQ(beast::buffers_to_string(buffer.data()), R"({"ts":42,"type":"pong"})");

    // Fan-out reaches the open connection.
    buffer.consume(buffer.size());
    app->hub().sendToUser("usr_live", "hello");
    ws.read(buffer);
    EXPECT_EQ(beast::buffers_to_string(buffer.data()), "hello");
    ws.close(websocket::close_code::normal, error);
  }
}

}  // namespace
}  // namespace velko::test
