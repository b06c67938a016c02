/*
 * Turns a body-channel path into the stream of that body or a refusal with a status. The handle is
 * parsed before the HTTP client is asked, so a malformed one never reaches it.
 */
#include "bridge/body_channel_server.hpp"

#include "core/body_channel.hpp"
#include "core/messages.hpp"

namespace velko::bridge {
namespace {

BodyAnswer refusal(int status, std::string message) {
  BodyAnswer answer;
  answer.status = status;
  answer.error = std::move(message);
  return answer;
}

}  // namespace

std::optional<BodyAnswer> serve_body_channel(net::HttpClient& http, std::string_view path) {
  if (!is_body_channel_path(path)) return std::nullopt;
  auto rid = body_channel_handle(path);
  if (!rid) return refusal(400, "malformed body handle");
  auto stream = http.open_body_stream(*rid);
  // The client reports failure as text, so the shared message constant is what separates 404 from
  // 409.
  if (!stream.value) return refusal(stream.error == messages::kUnknownHandle ? 404 : 409, stream.error);
  BodyAnswer answer;
  answer.stream = std::move(*stream.value);
  answer.window_bytes = http.body_window();
  return answer;
}

}  // namespace velko::bridge
