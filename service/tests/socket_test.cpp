// The service over real sockets: keep-alive, body limits, ranges, cross-site rules and
// the WebSocket upgrade rules.
#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <thread>

#include "api/app.hpp"
#include "auth/password.hpp"
#include "db/migrations.hpp"
#include "net/server.hpp"

namespace velko {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

class LiveService : public ::testing::Test {
 protected:
  void SetUp() override {
    db::applyMigrations(db);
    Settings settings;
    settings.passwordCost = PasswordCost::Minimum;
    settings.maxBodyBytes = 4096;
    app = std::make_unique<App>(settings, db, blobs, systemClock(), nullptr);
    UserRecord user;
    user.id = "usr_live";
    user.email = "live@example.test";
    user.username = "live";
    user.passwordHash = password::hash("Secret123", PasswordCost::Minimum);
    user.emailVerified = true;
    app->users.insert(user);
    std::string audio;
    for (int i = 0; i < 5000; ++i) audio.push_back(static_cast<char>('a' + i % 26));
    blobs.write("audio/live.wav", audio);

    server = std::make_unique<Server>(*app, nullptr);
    port = server->listen("127.0.0.1", 0);
    app->mutableSettings().port = port;
    thread = std::thread([this] { server->run(false); });
  }

  void TearDown() override {
    server->stop();
    thread.join();
  }

  std::string host() const { return "127.0.0.1:" + std::to_string(port); }

  tcp::socket connect() {
    tcp::socket socket(ioc);
    socket.connect({asio::ip::make_address("127.0.0.1"), port});
    return socket;
  }

  http::response<http::string_body> exchange(tcp::socket& socket, http::request<http::string_body> request) {
    request.set(http::field::host, host());
    request.prepare_payload();
    http::write(socket, request);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(socket, buffer, response);
    return response;
  }

  http::response<http::string_body> once(http::request<http::string_body> request) {
    auto socket = connect();
    return exchange(socket, std::move(request));
  }

  std::string logIn() {
    http::request<http::string_body> request{http::verb::post, "/api/login/email/web", 11};
    request.set("x-requested-via", "radezuvevad");
    request.set(http::field::content_type, "application/json");
    request.body() = R"({"email":"live@example.test","password":"Secret123"})";
    auto response = once(request);
    EXPECT_EQ(response.result_int(), 200u);
    for (const auto& field : response)
      if (field.name() == http::field::set_cookie) {
        std::string value(field.value());
        if (value.rfind("velko_session=", 0) == 0) return value.substr(0, value.find(';'));
      }
    return "";
  }

  asio::io_context ioc;
  db::Database db{":memory:"};
  MemoryBlobStore blobs;
  std::unique_ptr<App> app;
  std::unique_ptr<Server> server;
  unsigned short port = 0;
  std::thread thread;
};

TEST_F(LiveService, KeepsConnectionsAliveAndAnswersRanges) {
  auto socket = connect();
  http::request<http::string_body> ranged{http::verb::get, "/media/audio/live.wav", 11};
  ranged.set(http::field::range, "bytes=26-51");
  auto partial = exchange(socket, ranged);
  EXPECT_EQ(partial.result_int(), 206u);
  EXPECT_EQ(partial[http::field::content_range], "bytes 26-51/5000");
  EXPECT_EQ(partial[http::field::accept_ranges], "bytes");
  EXPECT_EQ(partial[http::field::content_type], "audio/wav");
  EXPECT_EQ(partial.body(), "abcdefghijklmnopqrstuvwxyz");

  // Same connection, second request.
  http::request<http::string_body> head{http::verb::head, "/media/audio/live.wav", 11};
  http::write(socket, [&] {
    head.set(http::field::host, host());
    return head;
  }());
  beast::flat_buffer buffer;
  http::response_parser<http::empty_body> parser;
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
    ws.set_option(websocket::stream_base::decorator([&](websocket::request_type& request) {
      if (!c.cookie.empty()) request.set(http::field::cookie, c.cookie);
      if (!c.origin.empty()) request.set(http::field::origin, c.origin);
    }));
    beast::error_code error;
    ws.handshake(host(), c.path, error);
    EXPECT_EQ(!error, c.accepted) << error.message();
    if (!c.accepted) continue;

    ws.write(asio::buffer(std::string(R"({"type":"ping","ts":42})")));
    beast::flat_buffer buffer;
    ws.read(buffer);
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
}  // namespace velko
