# Copies the files of SRC into DST, keeping sub-folders; the profile
# (*.INI) only when DST has none of that name.
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(f ${files})
  get_filename_component(dir ${DST}/${f} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  if(f MATCHES "\\.INI$")
    if(NOT EXISTS ${DST}/${f})
      file(COPY_FILE ${SRC}/${f} ${DST}/${f})
    endif()
  else()
    file(COPY_FILE ${SRC}/${f} ${DST}/${f} ONLY_IF_DIFFERENT)
  endif()
endforeach()
