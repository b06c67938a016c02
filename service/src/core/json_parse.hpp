#pragma once
// Parsing JSON text from outside the service with a bound on nesting. Copying, comparing and
// serialising a JSON value recurse once per level, so a value nested without bound would
// exhaust the stack; every text that arrives from a peer is read through here.
#include <nlohmann/json.hpp>
#include <string_view>

namespace velko {

// Arrays and objects nested deeper than this are refused.
inline constexpr int kJsonMaxDepth = 64;

struct ParsedJson {
  enum class Outcome { Parsed, Malformed, TooDeep };
  Outcome outcome = Outcome::Malformed;
  nlohmann::json value;  // null unless parsed
  bool parsed() const { return outcome == Outcome::Parsed; }
};

ParsedJson parseJson(std::string_view text, int maxDepth = kJsonMaxDepth);

// Levels of nesting of a value (a scalar is 0, [] and {} are 1). Only for values whose depth
// is already bounded, such as those parseJson returns.
int jsonDepth(const nlohmann::json& value);

}  // namespace velko
