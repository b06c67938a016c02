# Runs window_test.mjs under a virtual display:
#   cmake -DSHELL_BIN=PATH -DSERVICE_BIN=PATH -DDIST=DIR -DAPI_ORIGIN=ORIGIN -P window_test.cmake
include("${CMAKE_CURRENT_LIST_DIR}/desktop_common.cmake")

require_tool(XVFB_RUN xvfb-run xvfb)
require_tool(WEBDRIVER WebKitWebDriver webkit2gtk-driver)
require_tool(NODE node nodejs)
require_tool(XDOTOOL xdotool xdotool)
require_tool(DBUS_DAEMON dbus-daemon dbus)
require_tool(PLAYERCTL playerctl playerctl)
fail_if_tools_missing("window test")

run_on_display("window test"
          "${NODE}" "${CMAKE_CURRENT_LIST_DIR}/window_test.mjs"
          --shell "${SHELL_BIN}"
          --webdriver "${WEBDRIVER}"
          --service "${SERVICE_BIN}"
          --dist "${DIST}"
          --api-origin "${API_ORIGIN}"
          --xdotool "${XDOTOOL}"
          --dbus-daemon "${DBUS_DAEMON}"
          --playerctl "${PLAYERCTL}")
