#pragma once
// Reading list query parameters with clear refusals.
#include <cstdint>
#include <optional>
#include <string>

#include "core/http_types.hpp"

namespace velko::query {

// `limit` as a whole number in 1..max; the default when absent. Throws ApiFailure 400 otherwise.
int limit(const Request& request, int fallback, int max);
// A whole number parameter, none when absent; throws ApiFailure 400 when it is not one.
std::optional<std::int64_t> integer(const Request& request, const std::string& name);
// A parameter that must be present and not blank; throws ApiFailure 400 otherwise.
std::string required(const Request& request, const std::string& name);

}  // namespace velko::query
