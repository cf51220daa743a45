# The server and the engine's core, and the tests of what they run on threads: the server's and the workers'. The
# server reads the game's table of tuning values, which the whole build bakes.
add_floor(engine/core PkgConfig::yaml PkgConfig::icu PkgConfig::stb)
include(cmake/server.cmake)
configure_file(content/online/tuning.yaml ${PROJECT_BINARY_DIR}/share/sponkler/online/tuning.yaml COPYONLY)

file(GLOB server_tests CONFIGURE_DEPENDS tests/server/*.cpp)
add_executable(sponkler-thread-tests tests/main.cpp ${server_tests} tests/engine/core/workers_test.cpp
                                     tests/support/child_process.cpp tests/support/programs.cpp
                                     tests/support/postgres_process.cpp tests/support/server_process.cpp
                                     src/online/backend/records.cpp)
configure_target(sponkler-thread-tests server engine_core GTest::gmock GTest::gtest PkgConfig::httplib PkgConfig::pq)
target_include_directories(sponkler-thread-tests PRIVATE tests)

include(cmake/tests.cmake)
