/*
 * Checks the id of a bridge call and turns results into JSON text for the page.
 */
#include "core/bridge_answer.hpp"

#include <glib.h>

#include <cmath>

#include "core/gobject_ptr.hpp"

namespace velko::bridge {

std::optional<double> valid_call_id(double value) {
  if (!std::isfinite(value) || value < 1 || value > kMaxCallId || std::floor(value) != value)
    return std::nullopt;
  return value;
}

std::string answer_json(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string answer_bytes(const std::vector<std::uint8_t>& bytes) {
  GCharPtr text(g_base64_encode(bytes.data(), bytes.size()));
  // The bytes 1 and 2 become "AQI=" with its quotes; no bytes give an empty JSON string.
  return answer_json(text.get());
}

}  // namespace velko::bridge
