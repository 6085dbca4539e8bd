# Read by CTest (never by the configure step): turns a test program's suites into CTest tests,
# each running a batch of the program's suites in one process. The program's suite list is made
# again only when the program is newer than it, so `ctest -N` and reruns cost nothing.
#
# A process start costs a sanitizer build 0.3-0.5 CPU-seconds (page faults, the loader, the
# sanitizers' set-up, the leak check at exit): with a process per suite those starts were a
# third of the test phase. So suites run in batches, taken in the program's order until a batch
# holds TABRIN_BATCH_CASES cases or TABRIN_BATCH_SUITES suites; a suite larger than that is a
# batch alone. Every suite must therefore pass whatever ran before it in its program: a fixture
# puts back the process-wide state it changed and sets up the state it needs.
#
# A batch's name is its suites' names joined by "+", so `ctest -R ChatRoomTest` runs the batch
# that holds ChatRoomTest (with its neighbours), a failing batch names its suites, and
# GoogleTest's own output says which case failed. One suite alone, or one case, runs straight
# from its program: `build/asan/tests/app_tests --gtest_filter='ChatRoomTest.*'`. The suites in
# `alone` (the long ones, which carry their own limits and costs) are always a batch of their
# own, named by the suite as before.
set(TABRIN_BATCH_CASES 32)
set(TABRIN_BATCH_SUITES 12)

function(tabrin_list_suites exe list prefix alone)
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
          string(APPEND body "${suite} ${cases}\n")
        endif()
        set(suite "${CMAKE_MATCH_1}")
        set(cases 0)
      endif()
    endforeach()
    if(suite)
      string(APPEND body "${suite} ${cases}\n")
    endif()
    file(WRITE "${list}" "${body}")
  endif()

  file(STRINGS "${list}" entries)
  set(batch "")
  set(batch_cases 0)
  foreach(entry IN LISTS entries)
    string(REPLACE " " ";" entry "${entry}")
    list(GET entry 0 suite)
    list(GET entry 1 cases)
    list(FIND alone "${suite}" alone_at)
    if(NOT alone_at EQUAL -1)
      _tabrin_batch_test("${exe}" ${prefix} "${suite}" ${cases})
      continue()
    endif()
    list(LENGTH batch batch_suites)
    math(EXPR together "${batch_cases} + ${cases}")
    if(batch AND (together GREATER TABRIN_BATCH_CASES OR batch_suites EQUAL TABRIN_BATCH_SUITES))
      _tabrin_batch_test("${exe}" ${prefix} "${batch}" ${batch_cases})
      set(batch "")
      set(batch_cases 0)
    endif()
    list(APPEND batch "${suite}")
    math(EXPR batch_cases "${batch_cases} + ${cases}")
  endforeach()
  if(batch)
    _tabrin_batch_test("${exe}" ${prefix} "${batch}" ${batch_cases})
  endif()
endfunction()

# One test of the suites in `suites`. A name that another program already used gets the
# program's prefix, so no two tests share a name.
function(_tabrin_batch_test exe prefix suites cases)
  list(JOIN suites "+" name)
  list(TRANSFORM suites APPEND ".*" OUTPUT_VARIABLE patterns)
  list(JOIN patterns ":" filter)
  get_property(seen GLOBAL PROPERTY TABRIN_TESTS_SEEN)
  list(FIND seen "${name}" earlier)
  if(NOT earlier EQUAL -1)
    set(name "${prefix}.${name}")
  endif()
  set_property(GLOBAL APPEND PROPERTY TABRIN_TESTS_SEEN "${name}")
  add_test("${name}" "${exe}" "--gtest_filter=${filter}")
  # The default limit is a single case's; a batch gets a minute more a case. No skip pattern:
  # GoogleTest's summary reads the same for a batch whose cases all failed as for one whose
  # cases were all skipped, so a skipped suite passes and its log says what was skipped.
  math(EXPR limit "300 + 60 * ${cases}")
  set_tests_properties("${name}" PROPERTIES TIMEOUT ${limit})
endfunction()
