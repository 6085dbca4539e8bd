# Helpers that keep module CMakeLists short.
#
# tabrin_module(NAME <target> DIR <dir> [DIRS <dir>...] [EXCLUDE <regex>...] [DEPS ...] [PCH ...])
#   A library (static, or shared with TABRIN_SHARED_MODULES) of every .cpp in DIR (sorted) and below each of DIRS, with the project root
#   on the include path; sources whose path matches an EXCLUDE pattern are left out.
# tabrin_tests(DIR <dir> DEPS ...)
#   One test executable per *_test.cpp in DIR, registered with CTest per GoogleTest case,
#   so a broken or slow suite stays visible on its own.

function(tabrin_module)
  cmake_parse_arguments(M "" "NAME;DIR" "DEPS;PCH;DIRS;EXCLUDE" ${ARGN})
  set(_srcs)
  if(M_DIR)
    file(GLOB _srcs CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  endif()
  # Extra folders are taken with everything below them (the app's own trees).
  foreach(_d ${M_DIRS})
    file(GLOB_RECURSE _more CONFIGURE_DEPENDS ${_d}/*.cpp)
    list(APPEND _srcs ${_more})
  endforeach()
  # A program's entry point is never part of a library.
  list(FILTER _srcs EXCLUDE REGEX "/main\\.cpp$")
  foreach(_x ${M_EXCLUDE})
    list(FILTER _srcs EXCLUDE REGEX "${_x}")
  endforeach()
  list(REMOVE_DUPLICATES _srcs)
  list(SORT _srcs)
  if(NOT _srcs)
    # A module whose sources have not landed yet still resolves as a dependency.
    add_library(${M_NAME} INTERFACE)
    target_include_directories(${M_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${M_NAME} INTERFACE ${M_DEPS})
    return()
  endif()
  add_library(${M_NAME} ${TABRIN_MODULE_KIND} ${_srcs})
  target_include_directories(${M_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${M_NAME} PUBLIC ${M_DEPS} PRIVATE tabrin_warnings)
  if(M_PCH)
    target_precompile_headers(${M_NAME} PRIVATE ${M_PCH})
  endif()
endfunction()

set(TABRIN_STD_PCH <string> <string_view> <vector> <memory> <functional> <map>
    <unordered_map> <optional> <variant> <mutex> <atomic> <chrono> <cstdint> <utility>
    <algorithm>)

include(GoogleTest)
function(tabrin_tests)
  cmake_parse_arguments(T "" "DIR;PREFIX" "DEPS" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${T_DIR}/*_test.cpp)
  list(SORT _tests)
  foreach(_t ${_tests})
    get_filename_component(_name ${_t} NAME_WE)
    set(_exe ${T_PREFIX}_${_name})
    add_executable(${_exe} ${_t})
    target_link_libraries(${_exe} PRIVATE ${T_DEPS} tabrin_testing GTest::gtest GTest::gmock
                          tabrin_warnings)
    target_precompile_headers(${_exe} REUSE_FROM tabrin_test_pch)
    target_sources(${_exe} PRIVATE $<TARGET_OBJECTS:tabrin_test_defaults>)
    gtest_discover_tests(${_exe} DISCOVERY_MODE PRE_TEST)
  endforeach()
endfunction()
