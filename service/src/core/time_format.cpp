#include "core/time_format.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace velko {

Clock systemClock() {
  return [] {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  };
}

std::string isoUtc(std::int64_t epochMs) {
  std::time_t seconds = static_cast<std::time_t>(epochMs / 1000);
  int millis = static_cast<int>(epochMs % 1000);
  if (millis < 0) {
    millis += 1000;
    seconds -= 1;
  }
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900,
                parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, millis);
  return buffer;
}

}  // namespace velko
