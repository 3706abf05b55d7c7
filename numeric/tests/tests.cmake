# Included by folder_tests for the numeric tests: a small stand-in of the
# fluid-property library, built as a shared library of its own, and the
# real library, both loaded by the binding's tests at run time.
add_library(numeric_fake_praxol SHARED ${CMAKE_SOURCE_DIR}/numeric/tests/fake/fake_praxol.c)
target_include_directories(numeric_fake_praxol PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(numeric_fake_praxol PROPERTIES
  OUTPUT_NAME praxol
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/fakepraxol)
add_dependencies(${target} numeric_fake_praxol)
target_compile_definitions(${target} PRIVATE FAKE_PRAXOL_DIR="${CMAKE_BINARY_DIR}/tests/fakepraxol")
add_dependencies(${target} praxol)
