# Writes the CTest file of one test program: one test per group of suites,
# run with a filter that selects them. Called after each link with PROGRAM,
# NAME, OUT, WORKING_DIRECTORY, ENVIRONMENT (a list of var=value),
# SUITES_PER_PROCESS and LONG_SUITES (names separated by commas: each such
# suite of the program is a group of its own, which CTest starts first).

cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...) in a script

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ${ENVIRONMENT} ${PROGRAM} --gtest_list_tests
  WORKING_DIRECTORY ${WORKING_DIRECTORY}
  TIMEOUT 60
  RESULT_VARIABLE result
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  file(REMOVE ${OUT})
  message(FATAL_ERROR "Listing the tests of ${PROGRAM} failed (${result}):\n${listing}\n${errors}")
endif()

# Suite lines start in the first column and end with a dot (a typed or
# parameterised suite adds a comment after it); test lines are indented.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
string(REPLACE "," ";" long_suites "${LONG_SUITES}")
set(suites "")
set(long "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
    if(CMAKE_MATCH_1 IN_LIST long_suites)
      list(APPEND long "${CMAKE_MATCH_1}")
    else()
      list(APPEND suites "${CMAKE_MATCH_1}")
    endif()
  endif()
endforeach()

# Consecutive suites, SUITES_PER_PROCESS at a time, make one CTest test named
# <program>.<suite> for a single suite and <program>.<first>-<last> for more.
if(NOT SUITES_PER_PROCESS MATCHES "^[1-9][0-9]*$")
  set(SUITES_PER_PROCESS 1)
endif()
set(content "")
# add_group(<test> <filter> [<cost>]): one CTest test running the suites the
# filter names.
macro(add_group test filter)
  set(cost "")
  if(NOT "${ARGV2}" STREQUAL "")
    set(cost "COST ${ARGV2} ")
  endif()
  string(APPEND content
    "add_test([==[${test}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${test}]==] PROPERTIES ${cost}WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]")
  if(ENVIRONMENT)
    string(APPEND content " ENVIRONMENT [==[${ENVIRONMENT}]==]")
  endif()
  string(APPEND content ")\n")
endmacro()
# (a cost well above any group's seconds: without timings of an earlier run
# CTest starts the groups in the order of their costs)
foreach(suite IN LISTS long)
  add_group("${NAME}.${suite}" "${suite}.*" 10000)
endforeach()
list(LENGTH suites count)
set(first 0)
while(first LESS count)
  math(EXPR last "${first} + ${SUITES_PER_PROCESS} - 1")
  if(last GREATER_EQUAL count)
    math(EXPR last "${count} - 1")
  endif()
  set(filter "")
  foreach(index RANGE ${first} ${last})
    list(GET suites ${index} suite)
    list(APPEND filter "${suite}.*")
  endforeach()
  list(JOIN filter ":" filter)
  list(GET suites ${first} first_suite)
  list(GET suites ${last} last_suite)
  if(first EQUAL last)
    set(test "${NAME}.${first_suite}")
  else()
    set(test "${NAME}.${first_suite}-${last_suite}")
  endif()
  add_group("${test}" "${filter}")
  math(EXPR first "${last} + 1")
endwhile()
if(count EQUAL 0 AND NOT long)
  string(APPEND content "add_test([==[${NAME}_HAS_NO_TESTS]==] [==[${NAME}_HAS_NO_TESTS]==])\n")
endif()
file(WRITE ${OUT} "${content}")
