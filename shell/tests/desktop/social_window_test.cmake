# Runs social_window_test.mjs under a virtual display and a session bus of its own:
#   cmake -DSHELL_BIN=PATH -DSERVICE_BIN=PATH -DDIST=DIR -DAPI_ORIGIN=ORIGIN -P social_window_test.cmake
# The screenshots go to the folder named by VELKO_SHOTS, or to build/shots.
include("${CMAKE_CURRENT_LIST_DIR}/desktop_common.cmake")

require_tool(XVFB_RUN xvfb-run xvfb)
require_tool(WEBDRIVER WebKitWebDriver webkit2gtk-driver)
require_tool(NODE node nodejs)
require_tool(XDOTOOL xdotool xdotool)
require_tool(DBUS_RUN_SESSION dbus-run-session dbus)
require_tool(CHROMIUM chromium chromium)
require_tool(IMPORT import imagemagick)
fail_if_tools_missing("social window test")
if(DEFINED ENV{VELKO_SHOTS})
  set(SHOTS "$ENV{VELKO_SHOTS}")
else()
  cmake_path(ABSOLUTE_PATH DIST NORMALIZE OUTPUT_VARIABLE dist_dir)
  cmake_path(GET dist_dir PARENT_PATH root)
  set(SHOTS "${root}/build/shots")
endif()

set(ENV{VELKO_CHROMIUM} "${CHROMIUM}")
run_on_display("social window test"
          "${DBUS_RUN_SESSION}" --
          "${NODE}" "${CMAKE_CURRENT_LIST_DIR}/social_window_test.mjs"
          --shell "${SHELL_BIN}"
          --webdriver "${WEBDRIVER}"
          --service "${SERVICE_BIN}"
          --dist "${DIST}"
          --api-origin "${API_ORIGIN}"
          --xdotool "${XDOTOOL}"
          --import "${IMPORT}"
          --shots "${SHOTS}")
