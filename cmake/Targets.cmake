# Helpers that keep module CMakeLists short.
#
# tabrin_module(NAME <target> DIR <dir> [DEPS ...] [PCH ...])
#   A static library of every .cpp in DIR (sorted), with the project root on the include path.
# tabrin_tests(DIR <dir> DEPS ...)
#   One test executable per *_test.cpp in DIR, registered with CTest per GoogleTest case,
#   so a broken or slow suite stays visible on its own.

function(tabrin_module)
  cmake_parse_arguments(M "" "NAME;DIR" "DEPS;PCH" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  list(SORT _srcs)
  if(NOT _srcs)
    # A module whose sources have not landed yet still resolves as a dependency.
    add_library(${M_NAME} INTERFACE)
    target_include_directories(${M_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${M_NAME} INTERFACE ${M_DEPS})
    return()
  endif()
  add_library(${M_NAME} STATIC ${_srcs})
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
    gtest_discover_tests(${_exe} DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "TZ=Asia/Shanghai;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp;UBSAN_OPTIONS=print_stacktrace=1;TABRIN_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  endforeach()
endfunction()
