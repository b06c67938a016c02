/*
 * Parses the configured origins once and checks later URLs by their parsed origin. A WebSocket URL
 * is first rewritten to its handshake address, then takes the same check.
 */
#include "core/allow_list.hpp"

#include <glib.h>

#include <algorithm>

namespace velko {

AllowList::AllowList(const std::vector<std::string>& origins) {
  for (const auto& text : origins) {
    auto parsed = parse_url(text);
    if (!parsed || parsed->has_userinfo) continue;
    origins_.push_back(parsed->origin);
    patterns_.push_back(parsed->origin.to_string() + "/*");
  }
}

bool AllowList::allows(std::string_view url) const {
  auto parsed = parse_url(url);
  if (!parsed || parsed->has_userinfo) return false;
  return std::find(origins_.begin(), origins_.end(), parsed->origin) != origins_.end();
}

bool AllowList::allows_websocket(std::string_view url) const {
  auto handshake = websocket_handshake_url(url);
  return handshake && allows(*handshake);
}

std::optional<std::string> websocket_handshake_url(std::string_view url) {
  auto starts_with = [&](std::string_view prefix) {
    // The length test comes first so that the comparison cannot read past the end of the view.
    return url.size() >= prefix.size() && g_ascii_strncasecmp(url.data(), prefix.data(), prefix.size()) == 0;
  };
  if (starts_with("ws://")) return "http://" + std::string(url.substr(5));
  if (starts_with("wss://")) return "https://" + std::string(url.substr(6));
  return std::nullopt;
}

}  // namespace velko
