# Helpers that keep module CMakeLists short.
#
# tabrin_module(NAME <target> DIR <dir> [DIRS <dir>...] [EXCLUDE <regex>...] [DEPS ...] [PCH ...])
#   A library (static, or shared with TABRIN_SHARED_MODULES) of every .cpp in DIR (sorted) and below each of DIRS, with the project root
#   on the include path; sources whose path matches an EXCLUDE pattern are left out.
# tabrin_tests(DIR <dir> PREFIX <prefix> DEPS ...)
#   One test program, <prefix>_tests, of every *_test.cpp in DIR (and the support .cpp files its
#   tests share), registered with CTest in batches of GoogleTest suites (cmake/ListSuites.cmake).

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
  if(TABRIN_UNITY)
    # Batches of neighbouring files compile as one unit: the headers and the inline code they
    # share are compiled once a batch instead of once a file.
    set_target_properties(${M_NAME} PROPERTIES UNITY_BUILD ON
                          UNITY_BUILD_BATCH_SIZE ${TABRIN_UNITY_BATCH})
    # A class of a header holding a type of its file's anonymous namespace is fine in the file's
    # own unit; GCC warns about it once that file is included into a batch.
    target_compile_options(${M_NAME} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

set(TABRIN_STD_PCH <string> <string_view> <vector> <memory> <functional> <map>
    <unordered_map> <optional> <variant> <mutex> <atomic> <chrono> <cstdint> <utility>
    <algorithm>)

function(tabrin_tests)
  cmake_parse_arguments(T "" "DIR;PREFIX" "DEPS" ${ARGN})
  # The folder's *_test.cpp files, and the support sources its tests share.
  file(GLOB _tests CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  list(SORT _tests)
  if(NOT _tests)
    return()
  endif()
  # One program per folder: the core and its libraries are linked once for the folder, and a new
  # test file costs a compile and one relink. Each file keeps its helpers in an anonymous
  # namespace, so files never see each other's names (scripts/check-test-names checks the built
  # objects).
  set(_exe ${T_PREFIX}_tests)
  add_executable(${_exe} ${_tests})
  target_link_libraries(${_exe} PRIVATE ${T_DEPS} tabrin_testing GTest::gtest GTest::gmock
                        tabrin_warnings)
  target_precompile_headers(${_exe} REUSE_FROM tabrin_test_pch)
  target_compile_options(${_exe} PRIVATE ${TABRIN_TEST_CODE_FLAGS})
  target_sources(${_exe} PRIVATE $<TARGET_OBJECTS:tabrin_test_defaults>)
  if(TABRIN_UNITY)
    # Test files are small and their headers large: batching them pays even more than for the
    # libraries. Each file keeps its helpers in a namespace of its own, so a batch never merges
    # two files' helpers into one overload set.
    set_target_properties(${_exe} PROPERTIES UNITY_BUILD ON
                          UNITY_BUILD_BATCH_SIZE ${TABRIN_TEST_UNITY_BATCH})
    target_compile_options(${_exe} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  # CTest runs the program's suites in batches, a process each (cmake/ListSuites.cmake), listed
  # when CTest starts from the program as built; the suites in TABRIN_TESTS_ALONE run alone.
  file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${_exe}_suites_include.cmake CONTENT
"include(\"${PROJECT_SOURCE_DIR}/cmake/ListSuites.cmake\")
tabrin_list_suites(\"$<TARGET_FILE:${_exe}>\" \"${CMAKE_CURRENT_BINARY_DIR}/${_exe}_suite_list.txt\" ${T_PREFIX}
                   \"${TABRIN_TESTS_ALONE}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
               ${CMAKE_CURRENT_BINARY_DIR}/${_exe}_suites_include.cmake)
endfunction()
