# Runs window_test.mjs under a virtual display:
#   cmake -DSHELL_BIN=PATH -DSERVICE_BIN=PATH -DDIST=DIR -DAPI_ORIGIN=ORIGIN -P window_test.cmake
# Each tool is found on PATH when the test runs; a missing one fails the test with its name and
# the Debian package that provides it.
cmake_minimum_required(VERSION 3.25)

set(missing "")
function(require_tool variable program package)
  find_program(${variable} ${program} NO_CACHE)
  if(NOT ${variable})
    set(missing "${missing}\n  ${program} (Debian package ${package})" PARENT_SCOPE)
  endif()
  set(${variable} "${${variable}}" PARENT_SCOPE)
endfunction()

require_tool(XVFB_RUN xvfb-run xvfb)
require_tool(WEBDRIVER WebKitWebDriver webkit2gtk-driver)
require_tool(NODE node nodejs)
require_tool(XDOTOOL xdotool xdotool)
require_tool(DBUS_DAEMON dbus-daemon dbus)
require_tool(PLAYERCTL playerctl playerctl)
if(missing)
  message(FATAL_ERROR "The window test cannot run; not found on PATH:${missing}")
endif()

execute_process(
  COMMAND "${XVFB_RUN}" -a -s "-screen 0 1280x800x24"
          "${NODE}" "${CMAKE_CURRENT_LIST_DIR}/window_test.mjs"
          --shell "${SHELL_BIN}"
          --webdriver "${WEBDRIVER}"
          --service "${SERVICE_BIN}"
          --dist "${DIST}"
          --api-origin "${API_ORIGIN}"
          --xdotool "${XDOTOOL}"
          --dbus-daemon "${DBUS_DAEMON}"
          --playerctl "${PLAYERCTL}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The window test failed (${result})")
endif()
