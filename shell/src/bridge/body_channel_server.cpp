#include "bridge/body_channel_server.hpp"

#include "core/body_channel.hpp"
#include "core/messages.hpp"

namespace velko::bridge {
namespace {

constexpr std::string_view kChunkType = "application/octet-stream";
constexpr std::string_view kErrorType = "text/plain; charset=utf-8";

AssetResponse failure(int status, const std::string& message) {
  AssetResponse r;
  r.status = status;
  r.content_type = std::string(kErrorType);
  r.body.assign(message.begin(), message.end());
  r.error = message;
  return r;
}

}  // namespace

bool serve_body_channel(net::HttpClient& http, std::string_view path,
                        std::function<void(AssetResponse)> respond) {
  if (!is_body_channel_path(path)) return false;
  auto rid = body_channel_handle(path);
  if (!rid) {
    respond(failure(400, "malformed body handle"));
    return true;
  }
  http.read_body(*rid, [respond = std::move(respond)](net::Outcome<Bytes> chunk) {
    if (!chunk.value) {
      bool unknown = chunk.error == messages::kUnknownHandle;
      respond(failure(unknown ? 404 : 502, chunk.error));
      return;
    }
    AssetResponse r;
    r.content_type = std::string(kChunkType);
    r.body = std::move(*chunk.value);
    respond(std::move(r));
  });
  return true;
}

}  // namespace velko::bridge
