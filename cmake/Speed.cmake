# Build speed: precompiled headers, unity batches and a fast linker.
#
# Most of a translation unit's time goes to parsing the same standard,
# GoogleTest and Qt headers again and again; the precompiled headers parse
# them once per target. Unity batches join a few sources of one target into
# one translation unit, so that the headers they share are parsed once.
# None of this changes what is built: every source is still compiled with the
# same flags into the same targets.

option(PALISOR_PCH "Precompile the common headers of each target" ON)
option(PALISOR_UNITY "Join the sources of each target in unity batches" ON)
set(PALISOR_UNITY_BATCH 32 CACHE STRING "Sources per unity batch")
set(PALISOR_UNITY_TEST_BATCH 32 CACHE STRING "Test sources per unity batch")

# g++ collects the garbage of its own heap from 128 MB on, and again each
# time the heap has doubled: a unity batch goes through several collections,
# each of which walks the whole heap. It collects from PALISOR_GCC_HEAP_MB on
# instead (0: g++'s own setting), so that most batches finish before their
# first. The largest batch then takes about 1.2 GB instead of 0.9 GB; the
# compiled code is the same.
set(PALISOR_GCC_HEAP_MB 1024 CACHE STRING "Heap of g++ before its first garbage collection, in MB (0: g++'s own)")
if(PALISOR_GCC_HEAP_MB)
  math(EXPR heap_kb "${PALISOR_GCC_HEAP_MB} * 1024")
  add_compile_options(
    "$<$<OR:$<COMPILE_LANG_AND_ID:C,GNU>,$<COMPILE_LANG_AND_ID:CXX,GNU>>:--param=ggc-min-heapsize=${heap_kb};--param=ggc-min-expand=100>")
endif()

# Debug information: line tables (-g1) in the optimised build, which is what
# backtraces, sanitizer reports and profilers read; generating the full
# information costs more than optimising. PALISOR_FULL_DEBUG_INFO gives -g
# again (a Debug build always has it).
option(PALISOR_FULL_DEBUG_INFO "Full debug information in the optimised build" OFF)
if(NOT PALISOR_FULL_DEBUG_INFO)
  foreach(lang C CXX)
    string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2"
           CMAKE_${lang}_FLAGS_RELWITHDEBINFO "${CMAKE_${lang}_FLAGS_RELWITHDEBINFO}")
  endforeach()
endif()

# The test programs' own sources (the test bodies, not the code under test,
# which they link from the libraries) are optimised less: most of their
# compile time is spent optimising the bodies GoogleTest generates.
set(PALISOR_TEST_OPTIMIZE -O1 CACHE STRING
    "Optimisation of the test programs' own sources in the optimised builds (empty: as the program)")

# The standard headers that most of the program includes.
set(PALISOR_PCH_STD
  <algorithm> <array> <cstdint> <cstring> <cstdio> <cmath> <functional> <map>
  <memory> <optional> <set> <sstream> <string> <string_view> <unordered_map>
  <utility> <vector>)

# The project's own headers that most sources include; they change seldom.
set(PALISOR_PCH_PROJECT
  "${CMAKE_SOURCE_DIR}/foundation/CStr.h"
  "${CMAKE_SOURCE_DIR}/foundation/Format.h")

# Link with lld or mold when the system has one: linking the test programs
# against the static core is a good share of a clean build. lld comes first:
# Debian 12's mold (1.10) can start the read-only-after-relocation range
# inside the page before the writable segment when a one-byte thread-local
# lands at that page's end, and such a program does not load ("cannot apply
# additional memory protection after relocation").
if(NOT PALISOR_LINKER_CHOSEN)
  set(PALISOR_LINKER_CHOSEN ON CACHE INTERNAL "")
  foreach(linker lld mold)
    find_program(PALISOR_LINKER_${linker} ld.${linker})
    if(PALISOR_LINKER_${linker})
      set(PALISOR_LINKER ${linker} CACHE STRING "Linker passed to -fuse-ld (empty: the default)")
      break()
    endif()
  endforeach()
endif()
if(PALISOR_LINKER)
  add_link_options(-fuse-ld=${PALISOR_LINKER})
endif()

# speed_up(<target> [TESTS] [QT] [NO_UNITY] [NO_PROJECT] [PCH_FROM <other>]):
# the precompiled headers and unity batches of one target. TESTS adds
# GoogleTest and the test programs' options, QT adds the Qt widgets (platform
# only: nothing else may include Qt), NO_PROJECT leaves out the program's own
# headers (the targets that do not use them). PCH_FROM takes the precompiled
# headers of another target made with the same options instead of making
# them again (the compiler falls back to the headers' text if they differ).
#
# In a unity batch the sources of a library share one translation unit: names
# in an anonymous namespace must differ between the sources of one library.
function(speed_up target)
  cmake_parse_arguments(ARG "TESTS;QT;NO_UNITY;NO_PROJECT" "PCH_FROM" "" ${ARGN})
  if(PALISOR_PCH AND ARG_PCH_FROM)
    target_precompile_headers(${target} REUSE_FROM ${ARG_PCH_FROM})
  elseif(PALISOR_PCH)
    set(headers ${PALISOR_PCH_STD})
    if(ARG_TESTS)
      list(APPEND headers <gtest/gtest.h>)
    endif()
    if(ARG_QT)
      list(APPEND headers <QtWidgets>)
    endif()
    if(NOT ARG_NO_PROJECT)
      list(APPEND headers ${PALISOR_PCH_PROJECT})
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
  endif()
  if(ARG_TESTS AND PALISOR_TEST_OPTIMIZE)
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:${PALISOR_TEST_OPTIMIZE}>)
  endif()
  if(PALISOR_UNITY AND NOT ARG_NO_UNITY)
    set(batch ${PALISOR_UNITY_BATCH})
    if(ARG_TESTS)
      set(batch ${PALISOR_UNITY_TEST_BATCH})
    endif()
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${batch}
      UNITY_BUILD_MODE BATCH)
    # Included into a batch, a source counts as a header to g++, which then
    # reports every class whose members use a type of the file's anonymous
    # namespace (a test's fixtures, a window's private implementation); each
    # file keeps its own names apart, so the warning tells nothing here.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()
