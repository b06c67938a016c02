/*
 * Checks that a window's saved size and position survive being written to text and read back, that
 * bad text is refused with a reason, and that a position is accepted only where the user could
 * still reach the window. The last test pins the paths built from the XDG base folders. Everything
 * works on values in memory, so no display or real file is needed.
 */
#include "core/window_place.hpp"

#include <gtest/gtest.h>

#include "core/shell_folders.hpp"

namespace velko {
namespace {

TEST(WindowPlace, ReadsWhatItWrote) {
  WindowPlace place{1024, 700, 40, -10, true};
  auto reading = read_window_place(window_place_text(place));
  // Stops the test here on failure, since the lines below dereference the optional.
  ASSERT_TRUE(reading.place) << reading.problem;
  EXPECT_EQ(reading.place->width, 1024);
  EXPECT_EQ(reading.place->height, 700);
  EXPECT_EQ(reading.place->x, 40);
  EXPECT_EQ(reading.place->y, -10);
  EXPECT_TRUE(reading.place->maximized);
}

TEST(WindowPlace, AnUnreadableOrDamagedFileGivesNoPlaceAndSaysWhy) {
  // Valid JSON is refused too when a size is a string, a fraction, too small (20) or beyond a
  // 32-bit int (99999999999).
  const char* damaged[] = {
      "",
      "{\"width\": 900, \"hei",  // cut short
      "[800, 600]",
      "{\"width\": \"900\", \"height\": 700}",
      "{\"width\": 20, \"height\": 700}",
      "{\"width\": 900, \"height\": 99999999999}",
      "{\"width\": 900.5, \"height\": 700}",
      "\x01\x02 binary \xff",
  };
  for (const char* text : damaged) {
    auto reading = read_window_place(text);
    EXPECT_FALSE(reading.place) << text;
    EXPECT_FALSE(reading.problem.empty()) << text;
  }
}

TEST(WindowPlace, APositionNeedsBothCoordinatesAndOddFieldsAreIgnored) {
  // With y absent, x is dropped too, yet the size is kept; a maximized value that is not a boolean
  // reads as false.
  auto reading =
      read_window_place(R"({"width": 900, "height": 700, "x": 5, "maximized": "yes", "extra": [1]})");
  ASSERT_TRUE(reading.place);
  EXPECT_FALSE(reading.place->x);
  EXPECT_FALSE(reading.place->y);
  EXPECT_FALSE(reading.place->maximized);
}

TEST(WindowPlace, ASavedPlaceMustLeaveTheTopOfTheWindowOnAMonitor) {
  const std::vector<ScreenRect> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    const char* name;
    WindowPlace place;
    bool reachable;
  };
  // The monitors span x 0 to 3200. At x -700 an 800-wide window still shows 100 pixels; at y -590
  // a 600-high one shows only its bottom 10, so its top is lost.
  const Case cases[] = {
      {"on the first monitor", {800, 600, 100, 100, false}, true},
      {"on the second monitor", {800, 600, 2500, 300, false}, true},
      {"mostly off to the left, its right edge still on", {800, 600, -700, 10, false}, true},
      {"off to the right of both", {800, 600, 3300, 100, false}, false},
      {"below every monitor", {800, 600, 100, 1100, false}, false},
      {"title bar above the screen", {800, 600, 100, -590, false}, false},
      {"no position known", {800, 600, std::nullopt, std::nullopt, false}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(place_is_reachable(c.place, two), c.reachable) << c.name;
  EXPECT_TRUE(place_is_reachable({800, 600, 5000, 5000, false}, {})) << "monitors unknown";
}

TEST(ShellFolders, EachKindOfFileLivesInItsXdgFolder) {
  // Cookies sit under the cache folder by application id, not beside the web data.
  auto folders = shell_folders({"/home/l/.local/share", "/home/l/.cache", "/home/l/.local/state"},
                               "music.velko.desktop");
  EXPECT_EQ(folders.web_data, "/home/l/.local/share/Velko Music");
  EXPECT_EQ(folders.web_cache, "/home/l/.cache/Velko Music");
  EXPECT_EQ(folders.cookie_file, "/home/l/.cache/music.velko.desktop/.cookies");
  EXPECT_EQ(folders.window_place_file, "/home/l/.local/state/velko-music/window.json");
}

}  // namespace
}  // namespace velko
