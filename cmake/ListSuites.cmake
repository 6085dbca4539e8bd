# Read by CTest (never by the configure step): turns a test program's suites into CTest tests,
# one per suite, each running that suite's cases in one process. The list is made again only
# when the program is newer than it, so `ctest -N` and reruns cost nothing.
#
# A process start costs a sanitizer build a quarter of a CPU-second (the loader, the globals'
# registration, the leak check at exit); a process per case made those starts most of the test
# phase. Cases of one suite share a fixture and run in their order, so a suite is the unit that
# must already not depend on what ran before it in the program.
function(tabrin_list_suites exe list prefix)
  if(NOT EXISTS "${exe}")
    add_test("${prefix}_NOT_BUILT" "${exe}")
    return()
  endif()
  if(NOT EXISTS "${list}" OR "${exe}" IS_NEWER_THAN "${list}")
    execute_process(COMMAND "${exe}" --gtest_list_tests OUTPUT_VARIABLE out RESULT_VARIABLE rc
                    WORKING_DIRECTORY "${CMAKE_CURRENT_LIST_DIR}")
    if(NOT rc EQUAL 0)
      message(WARNING "${exe} --gtest_list_tests failed (${rc})")
      add_test("${prefix}_LIST_FAILED" "${exe}" --gtest_list_tests)
      return()
    endif()
    string(REPLACE "\n" ";" lines "${out}")
    set(body "")
    set(suite "")
    set(cases 0)
    foreach(line IN LISTS lines)
      if(line MATCHES "^  ")
        math(EXPR cases "${cases} + 1")
      elseif(line MATCHES "^([^ #]+)\\.( .*)?$")
        if(suite)
          string(APPEND body "tabrin_suite_test(\"${suite}\" ${cases})\n")
        endif()
        set(suite "${CMAKE_MATCH_1}")
        set(cases 0)
      endif()
    endforeach()
    if(suite)
      string(APPEND body "tabrin_suite_test(\"${suite}\" ${cases})\n")
    endif()
    file(WRITE "${list}" "${body}")
  endif()

  # One test per suite. A suite name that another program already used gets the program's
  # prefix, so no two tests share a name.
  macro(tabrin_suite_test suite cases)
    get_property(seen GLOBAL PROPERTY TABRIN_SUITES_SEEN)
    set(name "${suite}")
    list(FIND seen "${suite}" earlier)
    if(NOT earlier EQUAL -1)
      set(name "${prefix}.${suite}")
    endif()
    set_property(GLOBAL APPEND PROPERTY TABRIN_SUITES_SEEN "${suite}")
    add_test("${name}" "${exe}" "--gtest_filter=${suite}.*")
    # The default limit is a single case's; a suite gets a minute more a case. No skip pattern:
    # GoogleTest's summary reads the same for a suite whose cases all failed as for one whose
    # cases were all skipped, so a skipped suite passes and its log says what was skipped.
    math(EXPR limit "300 + 60 * ${cases}")
    set_tests_properties("${name}" PROPERTIES TIMEOUT ${limit})
  endmacro()
  include("${list}")
endfunction()
