/*
 * SetUp builds the App over an in-memory database and blob store, inserts one verified user and
 * one audio blob, and only then starts a thread that runs the server; TearDown stops the server
 * and joins that thread. Tests speak to it from their own thread through blocking sockets, and
 * logIn returns a cookie pair that later requests can carry. The two threads share the request
 * log, guarded by a mutex, and the clock shift, which is atomic. The listening port has to exist
 * before the App is built, because it is part of the settings passed in.
 */
#pragma once
// The service on a loopback port with a signed-up listener, served on a thread of its own, and
// a small synchronous client to talk to it over real sockets.
#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "api/app.hpp"
#include "auth/password.hpp"
#include "db/migrations.hpp"
#include "net/server.hpp"

namespace velko::test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

class LiveService : public ::testing::Test {
 protected:
  // Fixtures that need other settings change them here.
  virtual void tune(Settings&) {}

  void SetUp() override {
    db::applyMigrations(db);
    Settings settings;
    settings.passwordCost = PasswordCost::Minimum;
    settings.maxBodyBytes = 4096;
    tune(settings);
    server = std::make_unique<Server>([this](const std::string& line) {
      std::lock_guard lock(logMutex);
      requestLog.push_back(line);
    });
    // Port 0 makes the system pick a free port; the number that comes back is what host() and
    // connect() use.
    port = server->listen("127.0.0.1", 0);
    settings.port = port;
    app = std::make_unique<App>(
        settings, db, blobs, [this] { return systemClock()() + clockShiftMs.load(); }, nullptr);
    UserRecord user;
    user.id = "usr_live";
    user.email = "live@example.test";
    user.username = "live";
    user.passwordHash = password::hash("Secret123", PasswordCost::Minimum);
    user.emailVerified = true;
    app->users.insert(user);
    std::string audio;
    // The bytes cycle from a to z, so an offset predicts its byte: offset 27 holds 'b', since 27 %
    // 26 is 1.
    for (int i = 0; i < 5000; ++i) audio.push_back(static_cast<char>('a' + i % 26));
    blobs.write("audio/live.wav", audio);

    // Started last, so the user and the blob are in place before a request can be handled.
    thread = std::thread([this] { server->run(*app, false); });
  }

  void TearDown() override {
    // Stop comes before join because the thread sits inside run(); joining first would wait on a
    // server nobody has told to end.
    server->stop();
    thread.join();
  }

  std::string host() const { return "127.0.0.1:" + std::to_string(port); }

  // Whether the server logged a request line holding the text.
  bool logged(const std::string& text) {
    std::lock_guard lock(logMutex);
    for (const auto& line : requestLog)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  tcp::socket connect() {
    tcp::socket socket(ioc);
    socket.connect({asio::ip::make_address("127.0.0.1"), port});
    return socket;
  }

  // Blocks for one response per request. The read buffer is local, so bytes read beyond that
  // response are lost with it, and requests must not be pipelined on the socket.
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
        // Keeps just the name and value: "velko_session=abc; Path=/" gives "velko_session=abc".
        // With no semicolon, find returns npos and the whole value is kept.
        if (value.rfind("velko_session=", 0) == 0) return value.substr(0, value.find(';'));
      }
    return "";
  }

  asio::io_context ioc;
  db::Database db{":memory:"};
  MemoryBlobStore blobs;
  // Moves the service's clock ahead of the wall clock (sessions expire by it).
  std::atomic<std::int64_t> clockShiftMs{0};
  std::mutex logMutex;
  std::vector<std::string> requestLog;
  // Members are destroyed in reverse order, so the server goes before the app, and the app before
  // the database and blobs it was built on.
  std::unique_ptr<App> app;
  std::unique_ptr<Server> server;
  unsigned short port = 0;
  std::thread thread;
};

}  // namespace velko::test
