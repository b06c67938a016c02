#include "core/allow_list.hpp"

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
  auto parsed = parse_url(url);
  if (!parsed || parsed->has_userinfo) return false;
  Origin o = parsed->origin;
  if (o.scheme == "ws") {
    o.scheme = "http";
  } else if (o.scheme == "wss") {
    o.scheme = "https";
  } else {
    return false;
  }
  return std::find(origins_.begin(), origins_.end(), o) != origins_.end();
}

}  // namespace velko
