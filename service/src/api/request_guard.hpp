#pragma once
// Cross-site rules of state-changing requests.
#include <optional>

#include "api/host_rules.hpp"
#include "core/http_types.hpp"

namespace velko {

inline constexpr const char* kRequestMarkerHeader = "x-requested-via";
inline constexpr const char* kRequestMarkerValue = "radezuvevad";
inline constexpr const char* kCsrfHeader = "x-csrf-token";

// The refusal of a state-changing request that breaks the cross-site rules, or none.
std::optional<Response> crossSiteRefusal(const HostRules& hosts, const Request& request);

}  // namespace velko
