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
  // Division and remainder round toward zero, so times before 1970 need a borrow: -1 gives second
  // 0 and millis -1, which becomes second -1 and millis 999, printed as 23:59:59.999.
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

namespace velko {

std::optional<std::int64_t> parseIsoUtc(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millis = 0;
  char tail = 0;
  int consumed = 0;
  // Exactly the form isoUtc writes, optionally without the milliseconds.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3dZ%n", &year, &month, &day, &hour, &minute,
                  &second, &millis, &consumed) == 7 &&
      consumed == static_cast<int>(text.size()) && text.size() == 24) {
  } else if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &year, &month, &day, &hour, &minute,
                         &second, &tail, &consumed) == 7 &&
             tail == 'Z' && consumed == static_cast<int>(text.size()) && text.size() == 20) {
    millis = 0;
  } else {
    return std::nullopt;
  }
  // A leap second (60) is refused here. Negative hours, minutes or seconds pass this test and are
  // caught by the round trip below.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59 ||
      year < 1970)
    return std::nullopt;
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  const auto seconds = timegm(&parts);
  const auto result = static_cast<std::int64_t>(seconds) * 1000 + millis;
  // timegm normalises out-of-range days instead of failing, so 2026-02-31 turns into 3 March and
  // no longer matches.
  if (isoUtc(result) != text && isoUtc(result).substr(0, 19) + "Z" != text)
    return std::nullopt;  // e.g. 31 Feb
  return result;
}

}  // namespace velko
