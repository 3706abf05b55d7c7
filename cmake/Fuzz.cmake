# PALISOR_FUZZ: libFuzzer targets of the parsers of outside input, in
# tools/fuzz/ (clang only). Everything is compiled with the fuzzer's coverage
# and with AddressSanitizer and UndefinedBehaviorSanitizer, so that the
# targets see into the code they call. tools/fuzz/run.sh makes such a build.
option(PALISOR_FUZZ "Build the libFuzzer targets (clang)" OFF)

if(PALISOR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "PALISOR_FUZZ needs clang (configure with CC=clang CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # The targets are added once the libraries they call are defined (at the
  # end of the top-level file).
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL include ${CMAKE_SOURCE_DIR}/tools/fuzz/CMakeLists.txt)
endif()
