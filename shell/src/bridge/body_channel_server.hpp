#pragma once
// Answers body-channel requests of the interface's scheme with one body chunk each.
#include <functional>
#include <string_view>

#include "app/asset_server.hpp"
#include "net/http_client.hpp"

namespace velko::bridge {

// Returns false when `path` is not a body-channel path. Otherwise `respond` is called once:
// 200 with the chunk bytes, or an error status with the reason as text.
bool serve_body_channel(net::HttpClient& http, std::string_view path,
                        std::function<void(AssetResponse)> respond);

}  // namespace velko::bridge
