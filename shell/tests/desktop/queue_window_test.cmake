# Runs queue_window_test.mjs under a virtual display and a session bus of its own:
#   cmake -DSHELL_BIN=PATH -DSERVICE_BIN=PATH -DDIST=DIR -DAPI_ORIGIN=ORIGIN -P queue_window_test.cmake
include("${CMAKE_CURRENT_LIST_DIR}/desktop_common.cmake")

require_tool(XVFB_RUN xvfb-run xvfb)
require_tool(WEBDRIVER WebKitWebDriver webkit2gtk-driver)
require_tool(NODE node nodejs)
require_tool(XDOTOOL xdotool xdotool)
require_tool(DBUS_RUN_SESSION dbus-run-session dbus)
require_tool(PULSEAUDIO pulseaudio pulseaudio)
require_tool(PACTL pactl pulseaudio-utils)
fail_if_tools_missing("queue window test")

run_on_display("queue window test"
          "${DBUS_RUN_SESSION}" --
          "${NODE}" "${CMAKE_CURRENT_LIST_DIR}/queue_window_test.mjs"
          --shell "${SHELL_BIN}"
          --webdriver "${WEBDRIVER}"
          --service "${SERVICE_BIN}"
          --dist "${DIST}"
          --api-origin "${API_ORIGIN}"
          --xdotool "${XDOTOOL}")
