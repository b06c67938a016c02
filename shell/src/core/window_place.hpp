#pragma once
// The window's size, position and maximised state, kept between runs. The text is read tolerantly:
// anything unreadable, out of range or off every monitor means the first-start place.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velko {

struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct WindowPlace {
  int width = 0;
  int height = 0;
  std::optional<int> x;  // the position, where the window system tells it
  std::optional<int> y;
  bool maximized = false;
};

inline constexpr int kMinWindowSide = 200;
inline constexpr int kMaxWindowSide = 16384;
// How much of the window's top edge must lie on a monitor for the listener to reach it.
inline constexpr int kReachableSide = 48;

struct PlaceReading {
  std::optional<WindowPlace> place;
  std::string problem;  // why nothing was read, for the log
};

PlaceReading read_window_place(std::string_view text);
std::string window_place_text(const WindowPlace& place);

// A saved place is used when its size is sane and, where its position is known, a piece of its
// top edge lies on one of `monitors` (an empty list means the monitors are unknown).
bool place_is_reachable(const WindowPlace& place, const std::vector<ScreenRect>& monitors);

}  // namespace velko
