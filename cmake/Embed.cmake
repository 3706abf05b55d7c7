# cmake -DOUT=<file.cpp> -DROOT=<dir> -DFILES="a;b" -P Embed.cmake
# Writes a C++ source that holds the files and answers them through
# plat::res::EmbeddedFiles().
#
# The bytes are not spelled out in the source: the assembler's .incbin
# directive takes each file as it is, so a picture of some megabytes costs
# no more to generate or compile than a small one. Each file is followed by
# a zero byte, so that texts can be read as C strings.
#
# The source names every file with its size, and it is written on every run
# (the build runs this script whenever one of the files changed), so the
# object is rebuilt whenever a file changed. ccache does not cache sources
# with .incbin, so it cannot answer a stale object either.
set(asm "")
set(decls "")
set(table "")
set(n 0)
foreach(f ${FILES})
  set(path "${ROOT}/${f}")
  file(SIZE "${path}" size)
  string(REPLACE "\\" "\\\\" asm_path "${path}")
  string(REPLACE "\"" "\\\"" asm_path "${asm_path}")
  string(REPLACE "\\" "\\\\" c_name "${f}")
  string(REPLACE "\"" "\\\"" c_name "${c_name}")
  string(APPEND asm "    .balign 16\nplat_res_file_${n}:\n    .incbin \"${asm_path}\"\n    .byte 0\n")
  string(APPEND decls "extern const unsigned char plat_res_file_${n}[];\n")
  string(APPEND table "    {\"${c_name}\", plat_res_file_${n}, ${size}},\n")
  math(EXPR n "${n} + 1")
endforeach()

set(body "// Generated at build time: the embedded resource files.\n#include \"platform/res/Resources.h\"\n\n")
if(n GREATER 0)
  # The labels stay local to this object; the declarations below reach them
  # directly (hidden visibility), without a trip through the GOT.
  string(APPEND body "asm(R\"plat_res(\n    .pushsection .rodata\n${asm}    .popsection\n)plat_res\");\n\n")
  string(APPEND body "extern \"C\" {\n#pragma GCC visibility push(hidden)\n${decls}#pragma GCC visibility pop\n}\n\n")
endif()
string(APPEND body "namespace {\nconst plat::res::EmbeddedFile files[] = {\n${table}    {nullptr, nullptr, 0}\n};\n} // namespace\n\n")
string(APPEND body "std::span<const plat::res::EmbeddedFile> plat::res::EmbeddedFiles()\n{\n    return {files, ${n}};\n}\n")
file(WRITE ${OUT} "${body}")
