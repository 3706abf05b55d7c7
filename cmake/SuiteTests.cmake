# Registers a GoogleTest program with CTest, one CTest test per group of test
# suites: the suites of a group run together in one process of their own.
# Starting a test program (its libraries, the Qt platform, the fonts) costs
# more than most tests, so one process per test spent most of a test run
# starting processes, and one per suite still a third of it.
# PALISOR_SUITES_PER_PROCESS sets the size of a group (1: one process per
# suite); PALISOR_TEST_PROCESS=TEST gives one process per test again.
#
#   suite_tests(<target> [WORKING_DIRECTORY <dir>] [ENVIRONMENT <var=value>...])
#
# The suites are listed from the built program after each link, as
# gtest_discover_tests lists tests.

set(PALISOR_TEST_PROCESS SUITE CACHE STRING "One test process per test SUITE or per TEST")
set_property(CACHE PALISOR_TEST_PROCESS PROPERTY STRINGS SUITE TEST)
set(PALISOR_SUITES_PER_PROCESS 8 CACHE STRING "Test suites run in one process (one CTest test)")
set(PALISOR_SUITE_LIST_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/SuiteTestsList.cmake")
# Suites that take minutes where the others take seconds (every predefined
# mixture's tables and saturation lines, the calls of every predefined
# mixture in two orders, the envelopes of a seeded set of natural gases, the keyboard under a window
# manager): each is a group of its own that CTest starts first, so that the
# short groups fill the other cores beside it instead of one long group
# running alone at the end.
set(PALISOR_LONG_SUITES RealTables PredefinedMixtures NearCriticalQuality SaturationD CallOrder FourteenComponentGas BlendTransport KeyboardUnderWindowManager KeysUnderWindowManager SlowRowUnderWindowManager)

function(suite_tests target)
  cmake_parse_arguments(ARG "" "WORKING_DIRECTORY" "ENVIRONMENT" ${ARGN})
  if(NOT ARG_WORKING_DIRECTORY)
    set(ARG_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  if(PALISOR_TEST_PROCESS STREQUAL "TEST")
    if(ARG_ENVIRONMENT)
      set(properties PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
    endif()
    gtest_discover_tests(${target} WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY} ${properties}
                         DISCOVERY_TIMEOUT 60)
    return()
  endif()
  set(ctest_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  string(REPLACE ";" "\\;" environment "${ARG_ENVIRONMENT}")
  string(REPLACE ";" "," long_suites "${PALISOR_LONG_SUITES}")
  add_custom_command(TARGET ${target} POST_BUILD
    BYPRODUCTS ${ctest_file}
    COMMAND ${CMAKE_COMMAND}
      -D "PROGRAM=$<TARGET_FILE:${target}>"
      -D "NAME=${target}"
      -D "OUT=${ctest_file}"
      -D "WORKING_DIRECTORY=${ARG_WORKING_DIRECTORY}"
      -D "ENVIRONMENT=${environment}"
      -D "SUITES_PER_PROCESS=${PALISOR_SUITES_PER_PROCESS}"
      -D "LONG_SUITES=${long_suites}"
      -P ${PALISOR_SUITE_LIST_SCRIPT}
    VERBATIM)
  file(WRITE ${include_file}
    "if(EXISTS \"${ctest_file}\")\n"
    "  include(\"${ctest_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
