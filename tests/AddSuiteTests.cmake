# Lists a test program's cases and writes one CTest entry per suite, named after
# the suite and running only its cases. Run after each build of the program:
#   cmake -D ARGUMENTS=file -P AddSuiteTests.cmake
# where the file sets PROGRAM, LAUNCHER (command and settings it runs the program
# with), WORKING_DIRECTORY, OUTPUT (the entries written), PROPERTIES, and
# EACH_CASE: suites of a few long cases, given an entry per case (Suite.Case)
# so that those run side by side too, and FIRST: the longest suites, started
# first on a run that CTest has not timed yet (it orders later runs by their times).
# A suite, not a case, per process: the suites of the game's screens and fights
# share a loaded game or roster among their cases, seconds of work that a
# process per case would repeat for each.
cmake_minimum_required(VERSION 3.24)
include(${ARGUMENTS})
execute_process(
    COMMAND ${LAUNCHER} ${PROGRAM} --gtest_list_tests
    WORKING_DIRECTORY ${WORKING_DIRECTORY}
    TIMEOUT 120
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the cases of ${PROGRAM} failed (${result}):\n${listing}")
endif()

set(launcher "")
foreach(word IN LISTS LAUNCHER)
    string(APPEND launcher " [==[${word}]==]")
endforeach()
set(properties "")
foreach(word IN LISTS PROPERTIES)
    string(APPEND properties " [==[${word}]==]")
endforeach()

function(add_entry name filter)
    set(cost "")
    if(suite IN_LIST FIRST)
        set(cost " COST 500")
    endif()
    string(APPEND script
        "add_test([==[${name}]==]${launcher} [==[${PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
        "set_tests_properties([==[${name}]==] PROPERTIES"
        " WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]${properties}${cost})\n")
    set(script "${script}" PARENT_SCOPE)
endfunction()

# Suite lines stand at the left margin and end in a full stop, perhaps followed
# by a comment naming a type parameter; case lines are indented, perhaps
# followed by a comment naming a value parameter.
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
set(suite "")
set(suites 0)
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
        set(suite "${CMAKE_MATCH_1}")
        math(EXPR suites "${suites} + 1")
        if(NOT suite IN_LIST EACH_CASE)
            add_entry("${suite}" "${suite}.*")
        endif()
    elseif(line MATCHES "^  ([^ ]+)" AND suite IN_LIST EACH_CASE)
        add_entry("${suite}.${CMAKE_MATCH_1}" "${suite}.${CMAKE_MATCH_1}")
    endif()
endforeach()
if(suites EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} listed no suites:\n${listing}")
endif()
file(WRITE "${OUTPUT}" "${script}")
