# Runs stress_test.mjs under a virtual display:
#   cmake -DSHELL_BIN=PATH -DSERVICE_BIN=PATH -DDIST=DIR -DAPI_ORIGIN=ORIGIN [-DROUNDS=N | -DMINUTES=M] -P stress_test.cmake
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
require_tool(GDB gdb gdb)
if(missing)
  message(FATAL_ERROR "The stress test cannot run; not found on PATH:${missing}")
endif()

if(DEFINED MINUTES)
  set(length --minutes "${MINUTES}")
else()
  if(NOT DEFINED ROUNDS)
    set(ROUNDS 66)
  endif()
  set(length --rounds "${ROUNDS}")
endif()

execute_process(
  COMMAND "${XVFB_RUN}" -a -s "-screen 0 1280x800x24"
          "${NODE}" "${CMAKE_CURRENT_LIST_DIR}/stress_test.mjs"
          --shell "${SHELL_BIN}"
          --webdriver "${WEBDRIVER}"
          --service "${SERVICE_BIN}"
          --dist "${DIST}"
          --api-origin "${API_ORIGIN}"
          --xdotool "${XDOTOOL}"
          ${length}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The stress test failed (${result})")
endif()
