# One warning set for all of our own targets; third-party headers come in as SYSTEM.
add_library(tabrin_warnings INTERFACE)
target_compile_options(tabrin_warnings INTERFACE
  -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> -Wnon-virtual-dtor -Woverloaded-virtual
  -Wno-unused-parameter -Wno-missing-field-initializers)
# GCC 12, optimising (-O2 and up: the Release build), reports the copies inside std::string's
# own operations (operator+, insert, assign), inlined into our code, as overflowing or
# overlapping their objects by sizes no string can have (bounds above PTRDIFF_MAX): known false
# positives of its libstdc++ string code, some forty sites and none a fault. Silencing them
# where they are reported (the library's headers) does not survive the precompiled header, so
# these four are off for GCC 12's optimised builds; the sanitizer build checks every access at
# run time, and other compilers keep the warnings.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(tabrin_warnings INTERFACE
    "$<$<NOT:$<CONFIG:Debug>>:-Wno-array-bounds;-Wno-stringop-overflow;-Wno-stringop-overread;-Wno-restrict>")
endif()
# CI (scripts/test, scripts/clang-check) builds with warnings as errors, so a new warning fails
# the landing instead of joining the others in the log. Off by default: a newer compiler's new
# warning must not stop a contributor's build.
option(TABRIN_WERROR "Treat warnings in the project's own code as errors" OFF)
if(TABRIN_WERROR)
  target_compile_options(tabrin_warnings INTERFACE -Werror)
endif()
