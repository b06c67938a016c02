#pragma once
// Routes parsed bridge commands to the native HTTP and WebSocket clients.
#include <memory>
#include <optional>
#include <string>

#include "bridge/reply.hpp"
#include "core/bridge_protocol.hpp"
#include "net/http_client.hpp"
#include "net/websocket_client.hpp"

namespace velko::bridge {

class Dispatcher {
 public:
  Dispatcher(net::HttpClient& http, net::WebSocketClient& sockets) : http_(http), sockets_(sockets) {}

  // Every call is answered exactly once, with a value or a rejection message.
  void dispatch(const std::string& json, const std::optional<Bytes>& binary, std::shared_ptr<Reply> reply);

  // The page is going away: every request, body and socket is released.
  void reset();

 private:
  net::HttpClient& http_;
  net::WebSocketClient& sockets_;
};

nlohmann::json response_head_json(const net::ResponseHead& head);
nlohmann::json socket_event_json(const net::SocketEvent& event);

}  // namespace velko::bridge
