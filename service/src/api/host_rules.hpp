#pragma once
// The origins this service answers under.
#include <string>
#include <vector>

#include "core/http_types.hpp"
#include "core/settings.hpp"

namespace velko {

class HostRules {
 public:
  explicit HostRules(const Settings& settings);

  // Scheme and host under which the request reached the service (the configured public origin
  // when there is one).
  std::string originOf(const Request& request) const;
  // True when the request carries a browser Origin that is neither this service's own nor one of
  // the accepted extra origins. A missing Origin is not foreign.
  bool isForeignOrigin(const Request& request) const;

 private:
  std::string bound_;
  std::string publicOrigin_;
  std::vector<std::string> extraOrigins_;
};

}  // namespace velko
