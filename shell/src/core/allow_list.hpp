#pragma once
// The native HTTP client's host allow-list: one "<origin>/*" pattern per configured origin.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/origin.hpp"

namespace velko {

class AllowList {
 public:
  // Each origin is "scheme://host[:port]"; an origin that does not parse is dropped.
  explicit AllowList(const std::vector<std::string>& origins);

  // The allowed origins, in the order given.
  const std::vector<Origin>& origins() const { return origins_; }

  // The patterns in their "<origin>/*" form, for display and logs.
  const std::vector<std::string>& patterns() const { return patterns_; }

  // True when the URL's scheme, host and port equal one allowed origin exactly.
  // URLs with user information are refused.
  bool allows(std::string_view url) const;

  // ws/wss URLs are checked as the http/https address of their handshake.
  bool allows_websocket(std::string_view url) const;

 private:
  std::vector<Origin> origins_;
  std::vector<std::string> patterns_;
};

// The http(s) address a ws(s) URL's handshake goes to; none for any other scheme.
std::optional<std::string> websocket_handshake_url(std::string_view url);

}  // namespace velko
