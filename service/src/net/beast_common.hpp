#pragma once
// Private to the network layer.
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <functional>
#include <string>

#include "api/work_runner.hpp"
#include "core/http_types.hpp"
#include "net/connection_gauge.hpp"
#include "net/idle_connections.hpp"

namespace velko::net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using tcp = asio::ip::tcp;

// Reading a request once its header started, and writing a reply.
inline constexpr std::chrono::seconds kReadTimeout{30};
// A connection turned away at the cap: time to read its answer before it is closed.
inline constexpr std::chrono::seconds kRefusalLinger{1};
inline constexpr std::size_t kHeaderLimit = 16 * 1024;
inline constexpr std::size_t kWebSocketMessageLimit = 64 * 1024;

struct SessionSettings {
  std::size_t maxBodyBytes;
  std::size_t maxUploadBytes;
  std::chrono::seconds idle;  // waiting for the next request
  IdleConnections* waiting;   // where a connection waiting for its next request is listed
  std::function<void(const std::string&)> requestLog;
};

struct Peer {
  std::string remoteAddress;
  std::string localAddress;
};

Request toRequest(const http::request<http::string_body>& message, const Peer& peer);
http::response<http::string_body> toMessage(const Response& response, unsigned version, bool keepAlive,
                                            bool headRequest);

void startHttpSession(tcp::socket socket, velko::App& app, WorkRunner& runner,
                      const SessionSettings& settings, ConnectionGauge::Slot slot);
// Answers 503 to a connection past the cap and closes it.
void refuseBusy(tcp::socket socket);
void startWebSocketSession(beast::tcp_stream stream, http::request<http::string_body> request,
                           velko::App& app, std::string userId, std::string sessionKey,
                           ConnectionGauge::Slot slot);

}  // namespace velko::net
