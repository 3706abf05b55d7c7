# PALISOR_SANITIZE: everything is compiled and linked with AddressSanitizer
# and UndefinedBehaviorSanitizer (LeakSanitizer comes with the address
# sanitizer on Linux). Any report stops the program (tools/sanitize.sh sets
# the run-time options).
option(PALISOR_SANITIZE "Build with AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer" OFF)

if(PALISOR_SANITIZE)
  set(PALISOR_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
      -fno-omit-frame-pointer)
  add_compile_options(${PALISOR_SANITIZE_FLAGS})
  add_link_options(-fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # g++ 12 with the sanitizers takes the moved std::function inside
    # std::regex's automaton for uninitialised (a false positive in the
    # standard library's own headers).
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
endif()
