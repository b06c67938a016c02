# Runs social_window_test.mjs under a virtual display and a session bus of its own:
#   cmake -DSHELL_BIN=PATH -DSERVICE_BIN=PATH -DDIST=DIR -DAPI_ORIGIN=ORIGIN -P social_window_test.cmake
# The screenshots go to the folder named by VELKO_SHOTS, or to build/shots.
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
require_tool(DBUS_RUN_SESSION dbus-run-session dbus)
require_tool(CHROMIUM chromium chromium)
require_tool(IMPORT import imagemagick)
if(missing)
  message(FATAL_ERROR "The social window test cannot run; not found on PATH:${missing}")
endif()
if(DEFINED ENV{VELKO_SHOTS})
  set(SHOTS "$ENV{VELKO_SHOTS}")
else()
  cmake_path(ABSOLUTE_PATH DIST NORMALIZE OUTPUT_VARIABLE dist_dir)
  cmake_path(GET dist_dir PARENT_PATH root)
  set(SHOTS "${root}/build/shots")
endif()

set(ENV{VELKO_CHROMIUM} "${CHROMIUM}")
execute_process(
  COMMAND "${XVFB_RUN}" -a -s "-screen 0 1280x800x24"
          "${DBUS_RUN_SESSION}" --
          "${NODE}" "${CMAKE_CURRENT_LIST_DIR}/social_window_test.mjs"
          --shell "${SHELL_BIN}"
          --webdriver "${WEBDRIVER}"
          --service "${SERVICE_BIN}"
          --dist "${DIST}"
          --api-origin "${API_ORIGIN}"
          --xdotool "${XDOTOOL}"
          --import "${IMPORT}"
          --shots "${SHOTS}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The social window test failed (${result})")
endif()
