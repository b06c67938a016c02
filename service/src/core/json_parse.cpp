#include "core/json_parse.hpp"

#include <algorithm>

namespace velko {

namespace {
// Thrown from the parser callback to stop at the first container past the bound; the parser
// releases what it built so far as the exception passes.
struct NestedTooDeep {};
}  // namespace

ParsedJson parseJson(std::string_view text, int maxDepth) {
  using Event = nlohmann::json::parse_event_t;
  // `depth` counts the containers around the one that starts, so the new one is at depth + 1.
  const nlohmann::json::parser_callback_t bound = [maxDepth](int depth, Event event, nlohmann::json&) {
    if ((event == Event::object_start || event == Event::array_start) && depth >= maxDepth)
      throw NestedTooDeep{};
    return true;
  };
  ParsedJson result;
  try {
    auto value = nlohmann::json::parse(text, bound, false);
    if (value.is_discarded()) return result;
    result.outcome = ParsedJson::Outcome::Parsed;
    result.value = std::move(value);
  } catch (const NestedTooDeep&) {
    result.outcome = ParsedJson::Outcome::TooDeep;
  }
  return result;
}

int jsonDepth(const nlohmann::json& value) {
  if (!value.is_structured()) return 0;
  int deepest = 0;
  for (const auto& item : value) deepest = std::max(deepest, jsonDepth(item));
  return deepest + 1;
}

}  // namespace velko
