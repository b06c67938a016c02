#pragma once
// HTTP dates in the IMF-fixdate form ("Sun, 06 Nov 1994 08:49:37 GMT"), whole seconds since the epoch.
#include <cstdint>
#include <optional>
#include <string>

namespace velko {

std::string formatHttpDate(std::int64_t epochSeconds);
// Reads IMF-fixdate only; none for any other text or an impossible date.
std::optional<std::int64_t> parseHttpDate(const std::string& text);

}  // namespace velko
