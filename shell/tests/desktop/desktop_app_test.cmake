# Runs desktop_app_test.mjs under a virtual display and a session bus of its own:
#   cmake -DSHELL_BIN=PATH -DSERVICE_BIN=PATH -DDIST=DIR -DAPI_ORIGIN=ORIGIN -DNOTIFICATIONS=PATH -P desktop_app_test.cmake
include("${CMAKE_CURRENT_LIST_DIR}/desktop_common.cmake")
require_tool(XVFB_RUN xvfb-run xvfb)
require_tool(WEBDRIVER WebKitWebDriver webkit2gtk-driver)
require_tool(NODE node nodejs)
require_tool(XDOTOOL xdotool xdotool)
require_tool(DBUS_RUN_SESSION dbus-run-session dbus)
require_tool(CHROMIUM chromium chromium)
fail_if_tools_missing("desktop program test")
set(ENV{VELKO_CHROMIUM} "${CHROMIUM}")
run_on_display("desktop program test" "${DBUS_RUN_SESSION}" -- "${NODE}" "${CMAKE_CURRENT_LIST_DIR}/desktop_app_test.mjs"
               --shell "${SHELL_BIN}" --webdriver "${WEBDRIVER}" --service "${SERVICE_BIN}" --dist "${DIST}"
               --api-origin "${API_ORIGIN}" --xdotool "${XDOTOOL}" --notifications "${NOTIFICATIONS}")
