# Helpers that keep the folders self-registering: a new source file in a
# subsystem folder or a new *_test.cpp in its tests/ folder is picked up
# without touching any CMakeLists.txt.

# folder_sources(<out-var> <folder>...): every .cpp below the folders,
# except tests/, main/ and bench/ sub-folders.
function(folder_sources out)
  set(result)
  foreach(folder ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
         ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.c)
    foreach(f ${found})
      # Matched on the path inside the repository: the checkout's own folder
      # may well be called "main" or "tests".
      if(NOT f MATCHES "(^|/)(tests|main|bench)/")
        list(APPEND result ${CMAKE_SOURCE_DIR}/${f})
      endif()
    endforeach()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# folder_tests(<folder> <libs>...): one GoogleTest executable per folder
# with tests, named after the folder (slashes become underscores).
function(folder_tests folder)
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/tests/*.cpp)
  if(NOT tests)
    return()
  endif()
  string(REPLACE "/" "_" name ${folder})
  set(target ${name}_tests)
  add_executable(${target} ${tests})
  # A test file that replaces the global allocation functions is compiled on
  # its own: in a unity batch g++ pairs every new expression of the batch with
  # the replacing operator delete and warns about each.
  foreach(test ${tests})
    file(STRINGS ${test} replaces REGEX "^void operator delete\\(")
    if(replaces)
      set_source_files_properties(${test} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
  if(folder STREQUAL "platform")
    # The platform's tests go through its own interface: hardly any includes
    # a Qt header, so the Qt widgets stay out of their precompiled headers.
    speed_up(${target} TESTS NO_PROJECT)
  elseif(folder MATCHES "^calculator(/|$)")
    speed_up(${target} TESTS NO_PROJECT)
  else()
    speed_up(${target} TESTS PCH_FROM palisor_test_pch)
  endif()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gmock test_main)
  target_compile_definitions(${target} PRIVATE
    TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/${folder}/tests/data"
    PROGRAM_DIR="${PROGRAM_DIR}")
  suite_tests(${target}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  # A folder's own extra test targets (helper libraries the tests load).
  if(EXISTS ${CMAKE_SOURCE_DIR}/${folder}/tests/tests.cmake)
    include(${CMAKE_SOURCE_DIR}/${folder}/tests/tests.cmake)
  endif()
endfunction()
