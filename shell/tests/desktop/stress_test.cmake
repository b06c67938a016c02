# Runs stress_test.mjs under a virtual display:
#   cmake -DSHELL_BIN=PATH -DSERVICE_BIN=PATH -DDIST=DIR -DAPI_ORIGIN=ORIGIN [-DROUNDS=N | -DMINUTES=M] -P stress_test.cmake
include("${CMAKE_CURRENT_LIST_DIR}/desktop_common.cmake")
require_tool(XVFB_RUN xvfb-run xvfb)
require_tool(WEBDRIVER WebKitWebDriver webkit2gtk-driver)
require_tool(NODE node nodejs)
require_tool(DBUS_RUN_SESSION dbus-run-session dbus)
require_tool(XDOTOOL xdotool xdotool)
require_tool(GDB gdb gdb)
fail_if_tools_missing("stress test")

if(DEFINED MINUTES)
  set(length --minutes "${MINUTES}")
elseif(DEFINED ROUNDS)
  set(length --rounds "${ROUNDS}")
else()
  set(length --rounds 66)
endif()
run_on_display("stress test" "${DBUS_RUN_SESSION}" -- "${NODE}" "${CMAKE_CURRENT_LIST_DIR}/stress_test.mjs"
               --shell "${SHELL_BIN}" --webdriver "${WEBDRIVER}" --service "${SERVICE_BIN}" --dist "${DIST}"
               --api-origin "${API_ORIGIN}" --xdotool "${XDOTOOL}" ${length})
