# One warning set for all of our own targets; third-party headers come in as SYSTEM.
add_library(tabrin_warnings INTERFACE)
target_compile_options(tabrin_warnings INTERFACE
  -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> -Wnon-virtual-dtor -Woverloaded-virtual
  -Wno-unused-parameter -Wno-missing-field-initializers)
