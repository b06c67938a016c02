#pragma once
// A body can also be read as one plain response of the interface's own scheme, at
// "/.velko-bridge/body/<rid>": the whole body streamed as it arrives, binary bytes with no text
// encoding on the way (the message bridge carries bytes only as base64 text).
#include <cstdint>
#include <optional>
#include <string_view>

namespace velko {

inline constexpr std::string_view kBodyChannelPrefix = "/.velko-bridge/body/";
inline constexpr std::string_view kBodyChannelContentType = "application/octet-stream";
// How far the channel runs ahead of what the page has taken (reported with fetch_body_taken);
// the answer names it in this header, so the page knows how often to report.
inline constexpr std::uint64_t kBodyWindowBytes = 4 * 1024 * 1024;
inline constexpr std::string_view kBodyWindowHeader = "X-Velko-Body-Window";

// The body handle named by a scheme path; none when the path is not a body-channel path or
// the handle is not a positive decimal number.
std::optional<std::uint64_t> body_channel_handle(std::string_view path);

// True when the path belongs to the body channel at all (valid or not).
inline bool is_body_channel_path(std::string_view path) { return path.starts_with(kBodyChannelPrefix); }

}  // namespace velko
