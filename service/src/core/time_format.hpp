#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace velko {

// Milliseconds since the epoch; injected so that expiry rules are testable without waiting.
using Clock = std::function<std::int64_t()>;
Clock systemClock();

// "2026-12-16T07:50:14.123Z"
std::string isoUtc(std::int64_t epochMs);
// Reads the form isoUtc writes (milliseconds optional); none for any other text or an impossible date.
std::optional<std::int64_t> parseIsoUtc(const std::string& text);

}  // namespace velko
