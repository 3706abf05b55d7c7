# The program's layout: what the loader and the first window touch of the
# program file. Used for palisor only; the test programs keep the fast link of
# cmake/Speed.cmake.
#
# - Each function and each datum of the program's libraries gets a section of
#   its own (-ffunction-sections -fdata-sections), so that the link can drop
#   what nothing reaches (--gc-sections) and place the code and the read-only
#   data of the start-up together: the sections named in the order list (a
#   list kept in the repository, one input section a line, made by
#   tools/startup_order/make_order.py from a profile of the start-up) go first
#   into the code section and the read-only data section, in front of the
#   rest. The code the start-up runs of the system's archives (SQLite's) comes
#   a whole member at a time. The kernel maps the program file in blocks of
#   64 KB around each page the start-up touches; spread over the whole code,
#   those were nearly all of it.
# - Relative relocations are packed (DT_RELR): the loader reads a bitmap of a
#   few KB instead of a relocation table of about 1 MB.
# Both need GNU ld (2.38 and later packs relocations; lld 14 cannot, and its
# packed form lacks the version dependency glibc asks for). A section or
# archive member the list names that no longer exists is no error: a stale
# list only places less of the start-up together.
option(PALISOR_PROGRAM_LAYOUT "palisor: start-up code placed together, unused sections dropped, relative relocations packed (GNU ld)" ON)

# program_layout(<program> ORDER <list> LIBRARIES <library>...)
function(program_layout program)
  cmake_parse_arguments(ARG "" "ORDER" "LIBRARIES" ${ARGN})
  # The sanitized builds look for faults, not at the start-up's pages: they
  # keep the common link.
  if(NOT PALISOR_PROGRAM_LAYOUT OR PALISOR_SANITIZE OR PALISOR_FUZZ)
    return()
  endif()
  include(CheckLinkerFlag)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fuse-ld=bfd)
  check_linker_flag(CXX "LINKER:--fatal-warnings,-z,pack-relative-relocs,--gc-sections"
                    PALISOR_GNU_LD_PACKS_RELOCATIONS)
  if(NOT PALISOR_GNU_LD_PACKS_RELOCATIONS)
    message(STATUS "${program}: GNU ld cannot pack relative relocations here; the program keeps the common link")
    return()
  endif()
  # The order list goes into GNU ld's own script for these options, in front
  # of the rest of the code in .text (one output section: profilers and
  # debuggers read the code's symbols from the section named .text).
  set(dir ${CMAKE_BINARY_DIR}/generated)
  set(options -fuse-ld=bfd LINKER:--gc-sections LINKER:-z,pack-relative-relocs)
  string(REPLACE "LINKER:" "-Wl," driver_options "${options}")
  file(WRITE ${dir}/layout_probe.cpp "int main() { return 0; }\n")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${driver_options} -Wl,--verbose
                          layout_probe.cpp -o layout_probe
                  WORKING_DIRECTORY ${dir} RESULT_VARIABLE failed OUTPUT_VARIABLE verbose ERROR_QUIET)
  set(separator "==================================================")
  string(FIND "${verbose}" "${separator}\n" first)
  string(FIND "${verbose}" "\n${separator}" last REVERSE)
  set(text_start "\n  .text           :\n  {\n")
  set(default_script "")
  if(NOT failed AND first GREATER -1 AND last GREATER first)
    string(LENGTH "${separator}\n" skip)
    math(EXPR begin "${first} + ${skip}")
    math(EXPR length "${last} - ${begin}")
    string(SUBSTRING "${verbose}" ${begin} ${length} default_script)
  endif()
  string(FIND "${default_script}" "${text_start}" at)
  if(at EQUAL -1)
    message(STATUS "${program}: GNU ld's script has no .text where expected; the program keeps the common link")
    return()
  endif()

  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARG_ORDER})
  # A line of the list is an input section (.text.<function>, .rodata.<datum>:
  # of whichever object holds it), or a file's sections as GNU ld's script
  # names them (*libsqlite3.a:btree.o(.text), *libfoo.a:bar.o(.rodata.str1.1)):
  # the system's archives keep all the code of a member in one section, and
  # every object has sections of the same few names for its strings and
  # constants. Code goes to the front of .text, data to the front of .rodata.
  # Anything else is skipped; a file that is not linked (shared libraries in
  # its place) places nothing.
  file(STRINGS ${ARG_ORDER} lines REGEX
       "^(\\.(text|rodata)[A-Za-z0-9_.$]*|\\*[A-Za-z0-9_.+/:-]+\\(\\.(text|rodata)[A-Za-z0-9_.$]*\\))$")
  # The C start files' code runs first and has no sections of its own; nor
  # has the C library's static part (atexit). The code run at the exit
  # (.fini, the start files' pieces of one function, kept in their order)
  # comes with them rather than after the whole code.
  set(code "    *crt1.o(.text)\n    *crti.o(.text)\n    *crtbeginS.o(.text)\n    *libc_nonshared.a:*(.text)\n"
           "    KEEP (*(SORT_NONE(.fini)))\n")
  set(data "")
  foreach(line ${lines})
    if(line MATCHES "^\\.")
      set(line "*(${line})")
    endif()
    if(line MATCHES "\\(\\.text")
      string(APPEND code "    ${line}\n")
    else()
      string(APPEND data "    ${line}\n")
    endif()
  endforeach()
  list(LENGTH lines count)
  set(rodata_start "\n  .rodata         : {")
  string(REPLACE "${text_start}" "${text_start}    /* The start-up's code and data: ${ARG_ORDER}, ${count} lines. */\n${code}"
                 script "${default_script}")
  string(REPLACE "${rodata_start}" "${rodata_start}\n${data}   " script "${script}")
  set(out ${dir}/${program}_layout.ld)
  file(WRITE ${out}.tmp "${script}")
  configure_file(${out}.tmp ${out} COPYONLY)
  foreach(library ${ARG_LIBRARIES})
    target_compile_options(${library} PRIVATE -ffunction-sections -fdata-sections)
  endforeach()

  # After the common -fuse-ld: the compiler driver takes the last one.
  target_link_options(${program} PRIVATE ${options} LINKER:-T,${out})
  set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${out})
endfunction()
