#pragma once
// Scheme/host/port of a URL, parsed with GLib's RFC 3986 parser.
#include <optional>
#include <string>
#include <string_view>

namespace velko {

struct Origin {
  std::string scheme;  // lower case
  std::string host;    // lower case, as written (no trailing-dot folding)
  int port = -1;       // explicit or the scheme's default; -1 when the scheme has none

  bool operator==(const Origin&) const = default;
  std::string to_string() const;
};

struct ParsedUrl {
  Origin origin;
  bool has_userinfo = false;
};

// Parses an absolute URL; none when it is not a valid absolute URL with a host.
std::optional<ParsedUrl> parse_url(std::string_view url);

// Default port of http/https/ws/wss; -1 for others.
int default_port_for_scheme(std::string_view scheme);

}  // namespace velko
