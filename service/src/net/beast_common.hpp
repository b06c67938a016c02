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

namespace velko::net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using tcp = asio::ip::tcp;

inline constexpr std::chrono::seconds kReadTimeout{30};
inline constexpr std::size_t kHeaderLimit = 16 * 1024;
inline constexpr std::size_t kWebSocketMessageLimit = 64 * 1024;

struct SessionSettings {
  std::size_t maxBodyBytes;
  std::size_t maxUploadBytes;
  std::function<void(const std::string&)> requestLog;
};

Request toRequest(const http::request<http::string_body>& message, const std::string& remoteAddress);
http::response<http::string_body> toMessage(const Response& response, unsigned version, bool keepAlive,
                                            bool headRequest);

void startHttpSession(tcp::socket socket, velko::App& app, WorkRunner& runner,
                      const SessionSettings& settings);
void startWebSocketSession(beast::tcp_stream stream, http::request<http::string_body> request,
                           velko::App& app, std::string userId, std::string sessionKey);

}  // namespace velko::net
