enable_testing()
include(GoogleTest)

# Each test runs in a process of its own. A test is given some times what it takes under the sanitizers on a busy
# machine, so that a hang fails within minutes; the few that play whole games, or wait out the server's limits, are
# given more. Those too slow for the sanitized runs carry a mark that no other name holds: a suite whose name ends in
# "_Slow", or the instantiation "Slow" of a suite of cases. They are labelled "slow", which the sanitized presets leave
# out.
set(slow_tests "*_Slow.*:Slow/*")
set(long_tests "*Script.*:*EveryWorkbench.*:ServerPostgres.*:ServerSqlite.*:Databases/ServerTest.*")
function(add_tests program)
    gtest_discover_tests(${program} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         TEST_FILTER "-${slow_tests}:${long_tests}" PROPERTIES TIMEOUT 120 ${ARGN})
    gtest_discover_tests(${program} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         TEST_FILTER "${long_tests}-${slow_tests}" PROPERTIES TIMEOUT 600 ${ARGN})
    gtest_discover_tests(${program} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         TEST_FILTER "${slow_tests}" PROPERTIES TIMEOUT 600 LABELS slow ${ARGN})
endfunction()

if(SPONKLER_THREADS_ONLY)
    # A race that ThreadSanitizer finds in a server that a test started fails that test too.
    # What the sanitizer can't see into, and why, is in the suppressions.
    add_tests(sponkler-thread-tests FAIL_REGULAR_EXPRESSION "WARNING: ThreadSanitizer" ENVIRONMENT
              "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/thread_sanitizer.supp")
    return()
endif()
add_tests(sponkler-tests)

add_test(NAME Install.PlaysFromItsPrefix
         COMMAND ${PROJECT_SOURCE_DIR}/tests/install_test ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR})
add_test(NAME Packages.MakeRunInstallsWhatPlayingNeedsAndMakeTestAll
         COMMAND sh ${PROJECT_SOURCE_DIR}/tests/packages_test ${PROJECT_SOURCE_DIR})
add_test(NAME Packages.InstallingPostgreSQLMakesNoSystemCluster
         COMMAND sh ${PROJECT_SOURCE_DIR}/tests/postgresql_install_test ${PROJECT_SOURCE_DIR})
set_tests_properties(Packages.InstallingPostgreSQLMakesNoSystemCluster PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 30)
add_test(NAME Make.RunSaysThereIsNoDisplayBeforeItBuilds
         COMMAND sh ${PROJECT_SOURCE_DIR}/tests/display_test ${PROJECT_SOURCE_DIR})
set_tests_properties(Install.PlaysFromItsPrefix Packages.MakeRunInstallsWhatPlayingNeedsAndMakeTestAll
                     Make.RunSaysThereIsNoDisplayBeforeItBuilds PROPERTIES TIMEOUT 120)
