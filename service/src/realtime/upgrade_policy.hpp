#pragma once
// Who may open the realtime channel: a live session cookie, and no foreign browser Origin.
#include <optional>
#include <string>

#include "core/http_types.hpp"

namespace velko {

class App;

bool isRealtimePath(const std::string& path);

struct UpgradeDecision {
  bool allowed = false;
  std::string userId;
  std::string sessionKey;
  Response refusal;  // when not allowed
};

UpgradeDecision decideUpgrade(App& app, const Request& request);

}  // namespace velko
