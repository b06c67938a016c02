#pragma once
// The live service with listeners signed in by session cookie, HTTP calls as each of them and
// realtime sockets. Socket reads wait at most a few seconds, so a frame that never comes fails the
// test instead of hanging it.
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "auth/crypto.hpp"
#include "core/cookies.hpp"
#include "live_service.hpp"

namespace velko::test {

inline constexpr std::chrono::seconds kSocketWait{5};

class LiveListeners : public LiveService {
 protected:
  using Socket = websocket::stream<beast::tcp_stream>;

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

  // An HTTP call as the listener; the parsed reply body with the status added.
  Json call(const std::string& userId, http::verb method, const std::string& target,
            const Json& body = nullptr) {
    http::request<http::string_body> request{method, target, 11};
    request.set(http::field::cookie, cookies.at(userId));
    request.set("x-requested-via", "radezuvevad");
    if (!body.is_null()) {
      request.set(http::field::content_type, "application/json");
      request.body() = body.dump();
    }
    const auto response = once(std::move(request));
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
    const auto outcome = readOnce(ws, buffer);
    if (!outcome) {
      ADD_FAILURE() << "no frame within " << kSocketWait.count() << " s";
      return std::nullopt;
    }
    if (*outcome) return std::nullopt;
    return beast::buffers_to_string(buffer.data());
  }

  // The frames still pushed until the service closes the socket; none when it stays open (nothing
  // more came within the wait).
  std::optional<std::vector<std::string>> framesUntilClosed(Socket& ws) {
    std::vector<std::string> frames;
    for (;;) {
      beast::flat_buffer buffer;
      const auto outcome = readOnce(ws, buffer);
      if (!outcome) return std::nullopt;
      if (*outcome) return frames;
      frames.push_back(beast::buffers_to_string(buffer.data()));
    }
  }

  bool closedByService(Socket& ws) { return framesUntilClosed(ws).has_value(); }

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

  std::map<std::string, std::string> cookies;
  int pingCount = 0;

 private:
  // One read: its outcome, or none when nothing came within the wait (the read is then cancelled).
  std::optional<beast::error_code> readOnce(Socket& ws, beast::flat_buffer& buffer) {
    std::optional<beast::error_code> outcome;
    ws.async_read(buffer, [&](beast::error_code error, std::size_t) { outcome = error; });
    ioc.restart();
    ioc.run_for(kSocketWait);
    if (outcome) return outcome;
    beast::get_lowest_layer(ws).cancel();
    ioc.restart();
    ioc.run();
    return std::nullopt;
  }
};

}  // namespace velko::test
