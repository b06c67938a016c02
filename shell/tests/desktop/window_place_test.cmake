# Runs window_place_test.mjs under a virtual display:
#   cmake -DSHELL_BIN=PATH -P window_place_test.cmake
include("${CMAKE_CURRENT_LIST_DIR}/desktop_common.cmake")
require_tool(XVFB_RUN xvfb-run xvfb)
require_tool(NODE node nodejs)
require_tool(DBUS_RUN_SESSION dbus-run-session dbus)
require_tool(XDOTOOL xdotool xdotool)
fail_if_tools_missing("window place test")
run_on_display("window place test" "${DBUS_RUN_SESSION}" -- "${NODE}" "${CMAKE_CURRENT_LIST_DIR}/window_place_test.mjs"
               --shell "${SHELL_BIN}" --xdotool "${XDOTOOL}")
