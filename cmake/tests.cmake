enable_testing()
include(GoogleTest)

# Each test runs in a process of its own. Those with "Long" in their suite's name stay out of the sanitized run.
gtest_discover_tests(sponkler-tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                     PROPERTIES TIMEOUT 1500)

add_test(NAME Install.PlaysFromItsPrefix
         COMMAND ${PROJECT_SOURCE_DIR}/tests/install_test ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR})
add_test(NAME Packages.MakeRunInstallsWhatPlayingNeedsAndMakeTestAll
         COMMAND sh ${PROJECT_SOURCE_DIR}/tests/packages_test ${PROJECT_SOURCE_DIR})
add_test(NAME Packages.InstallingPostgreSQLMakesNoSystemCluster
         COMMAND sh ${PROJECT_SOURCE_DIR}/tests/postgresql_install_test ${PROJECT_SOURCE_DIR})
set_tests_properties(Packages.InstallingPostgreSQLMakesNoSystemCluster PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 30)
add_test(NAME Make.RunSaysThereIsNoDisplayBeforeItBuilds
         COMMAND sh ${PROJECT_SOURCE_DIR}/tests/display_test ${PROJECT_SOURCE_DIR})
