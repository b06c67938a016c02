#include "api/host_rules.hpp"

#include <algorithm>

namespace velko {

namespace {
bool isHostText(const std::string& host) {
  if (host.empty() || host.size() > 255) return false;
  for (char c : host) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '-' || c == ':' || c == '[' || c == ']';
    if (!ok) return false;
  }
  return true;
}
}  // namespace

HostRules::HostRules(const Settings& settings)
    : bound_("http://" + settings.bind + ":" + std::to_string(settings.port)),
      publicOrigin_(settings.publicOrigin),
      extraOrigins_(settings.allowedOrigins) {}

std::string HostRules::originOf(const Request& request) const {
  if (!publicOrigin_.empty()) return publicOrigin_;
  const auto host = request.header("host");
  if (isHostText(host)) return std::string(request.https ? "https://" : "http://") + host;
  return bound_;
}

bool HostRules::isForeignOrigin(const Request& request) const {
  if (!request.hasHeader("origin")) return false;
  const auto origin = request.header("origin");
  if (origin == originOf(request)) return false;
  if (!publicOrigin_.empty() && origin == publicOrigin_) return false;
  return std::find(extraOrigins_.begin(), extraOrigins_.end(), origin) == extraOrigins_.end();
}

}  // namespace velko
