#pragma once
// Answers body-channel addresses of the interface's scheme with the whole body as one stream.
#include <optional>
#include <string_view>

#include "bridge/body_answer.hpp"
#include "net/http_client.hpp"

namespace velko::bridge {

// None when `path` is not a body-channel path; otherwise the body's stream or a refusal.
std::optional<BodyAnswer> serve_body_channel(net::HttpClient& http, std::string_view path);

}  // namespace velko::bridge
