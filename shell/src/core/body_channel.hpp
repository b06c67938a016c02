#pragma once
// Body chunks can also be read as plain responses of the interface's own scheme, at
// "/.velko-bridge/body/<rid>": binary bytes with no text encoding on the way, which the
// message bridge cannot carry. Each request answers one chunk in the usual chunk format.
#include <cstdint>
#include <optional>
#include <string_view>

namespace velko {

inline constexpr std::string_view kBodyChannelPrefix = "/.velko-bridge/body/";

// The body handle named by a scheme path; none when the path is not a body-channel path or
// the handle is not a positive decimal number.
std::optional<std::uint64_t> body_channel_handle(std::string_view path);

// True when the path belongs to the body channel at all (valid or not).
inline bool is_body_channel_path(std::string_view path) { return path.starts_with(kBodyChannelPrefix); }

}  // namespace velko
