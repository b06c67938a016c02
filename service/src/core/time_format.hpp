#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace velko {

// Milliseconds since the epoch; injected so that expiry rules are testable without waiting.
using Clock = std::function<std::int64_t()>;
Clock systemClock();

// "2026-12-16T07:50:14.123Z"
std::string isoUtc(std::int64_t epochMs);

}  // namespace velko
