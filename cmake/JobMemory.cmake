# Ninja runs as many compiles and links at once as it is told, and a machine
# with many cores may not hold that many: one unity batch takes about 1.1 GB
# of g++'s memory, twice that with the sanitizers, and fifteen sanitized
# batches at once on a 15-core machine with 24 GB ran out of memory and had
# one killed. The compiles and the links run in pools no deeper than the
# memory available when the build folder is configured holds, at
# PALISOR_JOB_MEMORY_MB each (0: as many as Ninja is told).
if(PALISOR_SANITIZE OR PALISOR_FUZZ)
  set(job_memory_default 3000)
else()
  set(job_memory_default 1500)
endif()
set(PALISOR_JOB_MEMORY_MB ${job_memory_default} CACHE STRING
    "Memory one compile or link may take, in MB, for the depth of Ninja's job pools (0: no pools)")
if(PALISOR_JOB_MEMORY_MB AND CMAKE_GENERATOR MATCHES "Ninja")
  cmake_host_system_information(RESULT available_mb QUERY AVAILABLE_PHYSICAL_MEMORY)
  math(EXPR depth "${available_mb} / ${PALISOR_JOB_MEMORY_MB}")
  if(depth LESS 1)
    set(depth 1)
  endif()
  set_property(GLOBAL PROPERTY JOB_POOLS compile=${depth} link=${depth})
  set(CMAKE_JOB_POOL_COMPILE compile)
  set(CMAKE_JOB_POOL_LINK link)
  set(CMAKE_JOB_POOL_PRECOMPILE_HEADER compile)
  message(STATUS "Compiles and links at once: at most ${depth} (${available_mb} MB available, ${PALISOR_JOB_MEMORY_MB} MB each)")
endif()
