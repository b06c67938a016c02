/*
 * Turns the window's place into JSON text and back, and tests it against the monitors. Reading
 * fails as a whole only over broken JSON or a bad size; a bad position or maximized flag falls
 * back to unset or false. A place that reads well may still lie off screen, which
 * place_is_reachable tests separately.
 */
#include "core/window_place.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace velko {
namespace {

// Keeps a coordinate from the file so far from int's limits that adding a width of at most 16384
// cannot overflow.
constexpr int kMaxCoordinate = 1 << 20;

std::optional<int> whole_number(const nlohmann::json& object, const char* name, int low, int high) {
  auto it = object.find(name);
  if (it == object.end() || !it->is_number_integer()) return std::nullopt;
  auto value = it->get<long long>();
  if (value < low || value > high) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

PlaceReading read_window_place(std::string_view text) {
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return {std::nullopt, "the file is not a JSON object"};
  WindowPlace place;
  auto width = whole_number(json, "width", kMinWindowSide, kMaxWindowSide);
  auto height = whole_number(json, "height", kMinWindowSide, kMaxWindowSide);
  if (!width || !height) return {std::nullopt, "the size is missing or out of range"};
  place.width = *width;
  place.height = *height;
  place.x = whole_number(json, "x", -kMaxCoordinate, kMaxCoordinate);
  place.y = whole_number(json, "y", -kMaxCoordinate, kMaxCoordinate);
  // A lone x or y is dropped, while the size stays in use.
  if (place.x.has_value() != place.y.has_value()) place.x = place.y = std::nullopt;
  auto maximized = json.find("maximized");
  place.maximized = maximized != json.end() && maximized->is_boolean() && maximized->get<bool>();
  return {place, ""};
}

std::string window_place_text(const WindowPlace& place) {
  nlohmann::json json = {{"width", place.width}, {"height", place.height}, {"maximized", place.maximized}};
  if (place.x && place.y) {
    json["x"] = *place.x;
    json["y"] = *place.y;
  }
  return json.dump() + "\n";
}

bool place_is_reachable(const WindowPlace& place, const std::vector<ScreenRect>& monitors) {
  if (place.width < kMinWindowSide || place.height < kMinWindowSide) return false;
  if (!place.x || !place.y || monitors.empty()) return true;
  // On a 1920x1080 monitor at 0,0 a window at x 1872 still shows 48 columns and passes, while 1873
  // fails; y may run from -24 to 1056, where 24 rows of the top strip remain.
  return std::any_of(monitors.begin(), monitors.end(), [&](const ScreenRect& m) {
    int left = std::max(*place.x, m.x);
    int right = std::min(*place.x + place.width, m.x + m.width);
    int top = std::max(*place.y, m.y);
    int bottom = std::min(*place.y + kReachableSide, m.y + m.height);
    return right - left >= kReachableSide && bottom - top >= kReachableSide / 2;
  });
}

}  // namespace velko
