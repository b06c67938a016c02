#pragma once
// WebSockets over the native client's session (same cookie jar, same allow-list).
// The page pulls events one at a time with next_event.
#include <libsoup/soup.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/bridge_protocol.hpp"
#include "net/http_client.hpp"
#include "net/outcome.hpp"

namespace velko::net {

struct SocketEvent {
  enum class Kind { Text, Binary, Error, Close };
  Kind kind;
  std::string text;    // Text payload or Error message or Close reason
  bridge::Bytes data;  // Binary payload
  int code = 0;        // Close code
};

class WebSocketClient {
 public:
  explicit WebSocketClient(HttpClient& http);
  ~WebSocketClient();
  WebSocketClient(const WebSocketClient&) = delete;
  WebSocketClient& operator=(const WebSocketClient&) = delete;

  // Answers the socket id once the connection is open.
  void open(const bridge::WsOpenCommand& command, Completion<std::uint64_t> done);
  // Answers the next event; after a Close event the id is released.
  void next_event(std::uint64_t id, Completion<SocketEvent> done);
  Outcome<bool> send(const bridge::WsSendCommand& command);
  Outcome<bool> close(const bridge::WsCloseCommand& command);
  void close_all();
  std::size_t open_sockets() const;

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace velko::net
