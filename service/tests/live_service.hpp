#pragma once
// The service on a real port in its own thread, with listeners signed in by session cookie,
// HTTP calls and realtime sockets. Socket reads wait at most a few seconds, so a frame that never
// comes fails the test instead of hanging it.
#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <map>
#include <memory>
#include <thread>

#include "api/app.hpp"
#include "auth/crypto.hpp"
#include "core/cookies.hpp"
#include "db/migrations.hpp"
#include "net/server.hpp"

namespace velko::test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

inline constexpr std::chrono::seconds kSocketWait{5};

class LiveService : public ::testing::Test {
 protected:
  using Socket = websocket::stream<beast::tcp_stream>;

  void SetUp() override {
    db::applyMigrations(db);
    Settings settings;
    settings.passwordCost = PasswordCost::Minimum;
    app = std::make_unique<App>(settings, db, blobs, systemClock(), nullptr);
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

  // A verified listener with a live session; returns the user id.
  std::string addListener(const std::string& username) {
    UserRecord user;
    user.id = "usr_" + username;
    user.email = username + "@example.test";
    user.username = username;
    user.passwordHash = "unused";
    user.emailVerified = true;
    app->users.insert(user);
    const auto token = crypto::randomHex(24);
    app->sessions.create(crypto::hashHex(token), user.id, app->now(), app->now() + 3600 * 1000);
    cookies[user.id] = std::string(kSessionCookie) + "=" + token;
    return user.id;
  }

  // An HTTP call as the listener; the parsed reply body.
  Json call(const std::string& userId, http::verb method, const std::string& target,
            const Json& body = nullptr) {
    tcp::socket socket(ioc);
    socket.connect({asio::ip::make_address("127.0.0.1"), port});
    http::request<http::string_body> request{method, target, 11};
    request.set(http::field::host, host());
    request.set(http::field::cookie, cookies.at(userId));
    request.set("x-requested-via", "radezuvevad");
    if (!body.is_null()) {
      request.set(http::field::content_type, "application/json");
      request.body() = body.dump();
    }
    request.prepare_payload();
    http::write(socket, request);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(socket, buffer, response);
    auto json = Json::parse(response.body(), nullptr, false);
    if (!json.is_object()) json = Json{{"body", response.body()}};
    json["status"] = response.result_int();
    return json;
  }

  std::unique_ptr<Socket> openSocket(const std::string& userId, const std::string& path = "/ws") {
    auto ws = std::make_unique<Socket>(ioc);
    beast::get_lowest_layer(*ws).connect({asio::ip::make_address("127.0.0.1"), port});
    ws->set_option(
        websocket::stream_base::decorator([cookie = cookies.at(userId)](websocket::request_type& request) {
          request.set(http::field::cookie, cookie);
        }));
    ws->handshake(host(), path);
    return ws;
  }

  void sendFrame(Socket& ws, const Json& frame) {
    ws.text(true);
    ws.write(asio::buffer(frame.dump()));
  }

  // Reads one text message; none when the socket closed or nothing came within the wait.
  std::optional<std::string> readText(Socket& ws) {
    beast::flat_buffer buffer;
    std::optional<beast::error_code> outcome;
    ws.async_read(buffer, [&](beast::error_code error, std::size_t) { outcome = error; });
    ioc.restart();
    ioc.run_for(kSocketWait);
    if (!outcome) {
      beast::get_lowest_layer(ws).cancel();
      ioc.restart();
      ioc.run();
      ADD_FAILURE() << "no frame within " << kSocketWait.count() << " s";
      return std::nullopt;
    }
    if (*outcome) return std::nullopt;
    return beast::buffers_to_string(buffer.data());
  }

  // Every frame the service pushed to this socket before it answers a ping sent now. The service
  // answers a connection's frames in order, so this is everything pushed so far.
  std::vector<Json> drain(Socket& ws) {
    const auto ts = ++pingCount;
    sendFrame(ws, Json{{"type", "ping"}, {"ts", ts}});
    std::vector<Json> frames;
    while (auto text = readText(ws)) {
      auto frame = Json::parse(*text, nullptr, false);
      if (frame.value("type", "") == "pong" && frame.value("ts", -1) == ts) return frames;
      frames.push_back(std::move(frame));
    }
    ADD_FAILURE() << "the socket closed before the pong";
    return frames;
  }

  asio::io_context ioc;
  db::Database db{":memory:"};
  MemoryBlobStore blobs;
  std::unique_ptr<App> app;
  std::unique_ptr<Server> server;
  unsigned short port = 0;
  std::thread thread;
  std::map<std::string, std::string> cookies;
  int pingCount = 0;
};

}  // namespace velko::test
