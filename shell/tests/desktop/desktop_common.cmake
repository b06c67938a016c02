# What the window tests' runners share: finding their tools on PATH when the test runs (a missing
# one fails the test with its name and the Debian package that provides it), and running a test
# script under a virtual display of its own.
cmake_minimum_required(VERSION 3.25)

set(missing "")
function(require_tool variable program package)
  find_program(${variable} ${program} NO_CACHE)
  if(NOT ${variable})
    set(missing "${missing}\n  ${program} (Debian package ${package})" PARENT_SCOPE)
  endif()
  set(${variable} "${${variable}}" PARENT_SCOPE)
endfunction()

function(fail_if_tools_missing test_name)
  if(missing)
    message(FATAL_ERROR "The ${test_name} cannot run; not found on PATH:${missing}")
  endif()
endfunction()

# run_on_display(TEST_NAME command...): the command under xvfb-run, with a 1280 × 800 screen.
function(run_on_display test_name)
  execute_process(COMMAND "${XVFB_RUN}" -a -s "-screen 0 1280x800x24" ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The ${test_name} failed (${result})")
  endif()
endfunction()
