/*
 * Reads query parameters as whole numbers or text and refuses bad input through
 * body::invalidField, naming the parameter. limit builds on integer, which builds on parseWhole.
 */
#include "api/query_params.hpp"

#include <charconv>

#include "api/json_body.hpp"

namespace velko::query {

namespace {
std::optional<std::int64_t> parseWhole(const std::string& text) {
  std::int64_t value = 0;
  const auto* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  // The whole text must be consumed: "12" gives 12, while "12a", "+5", " 7" and a number too large
  // for 64 bits give none.
  if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
  return value;
}
}  // namespace

std::optional<std::int64_t> integer(const Request& request, const std::string& name) {
  auto text = request.queryParam(name);
  if (!text) return std::nullopt;
  auto value = parseWhole(*text);
  if (!value) body::invalidField(name, "'" + name + "' must be a whole number.");
  return value;
}

int limit(const Request& request, int fallback, int max) {
  auto value = integer(request, "limit");
  if (!value) return fallback;
  // The range is checked on the 64-bit value, before the cast, so a huge number is refused instead
  // of wrapping into range.
  if (*value < 1 || *value > max)
    body::invalidField("limit", "'limit' must be between 1 and " + std::to_string(max) + ".");
  return static_cast<int>(*value);
}

std::string required(const Request& request, const std::string& name) {
  auto text = request.queryParam(name);
  if (!text || text->find_first_not_of(" \t\r\n") == std::string::npos)
    body::invalidField(name, "'" + name + "' is required.");
  // Blank text is refused, but accepted text is returned untrimmed.
  return *text;
}

}  // namespace velko::query
