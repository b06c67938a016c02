/*
 * Converts between epoch seconds and the fixed 29-character HTTP date. Parsing relies on
 * formatting: a parsed date is written out again and must reproduce its input, so a change to the
 * output format also changes what is accepted.
 */
#include "media/http_date.hpp"

#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace velko {

namespace {
// Indexed by tm_wday, where Sunday is 0. Fixed tables keep the names English whatever the locale.
constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
}  // namespace

std::string formatHttpDate(std::int64_t epochSeconds) {
  const auto seconds = static_cast<std::time_t>(epochSeconds);
  std::tm parts{};
  // Fills the caller's struct, so concurrent calls share no static buffer.
  gmtime_r(&seconds, &parts);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays.at(parts.tm_wday),
                parts.tm_mday, kMonths.at(parts.tm_mon), parts.tm_year + 1900, parts.tm_hour, parts.tm_min,
                parts.tm_sec);
  return buffer;
}

std::optional<std::int64_t> parseHttpDate(const std::string& text) {
  char day[4] = {}, month[4] = {};
  int mday = 0, year = 0, hour = 0, minute = 0, second = 0, consumed = 0;
  // sscanf already returns 7 once the seconds are read, even if " GMT" does not follow. consumed
  // is set only after that literal has matched, so it must be checked too.
  if (text.size() != 29 ||
      std::sscanf(text.c_str(), "%3s, %2d %3s %4d %2d:%2d:%2d GMT%n", day, &mday, month, &year, &hour,
                  &minute, &second, &consumed) != 7 ||
      consumed != 29)
    return std::nullopt;
  int monthIndex = -1;
  for (std::size_t i = 0; i < kMonths.size(); ++i)
    if (std::strcmp(month, kMonths[i]) == 0) monthIndex = static_cast<int>(i);
  if (monthIndex < 0 || year < 1970 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = monthIndex;
  parts.tm_mday = mday;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  // timegm reads the fields as UTC, and it rolls impossible days over instead of failing: 31 Feb
  // 1994 becomes 3 Mar.
  const auto seconds = static_cast<std::int64_t>(timegm(&parts));
  // Writing it back must give the same text: rejects 31 Feb and a weekday that does not fit the date.
  if (formatHttpDate(seconds) != text) return std::nullopt;
  return seconds;
}

}  // namespace velko
