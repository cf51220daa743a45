# The server stands apart from the game, on the engine's core alone.
file(GLOB server_sources CONFIGURE_DEPENDS src/server/*.cpp)
add_library(server STATIC ${server_sources})
configure_target(server PkgConfig::sodium PkgConfig::pq PkgConfig::sqlite soci_core soci_postgresql soci_sqlite3)
# SOCI hides the type information that this one check of the sanitizer needs.
set_source_files_properties(src/server/store.cpp src/server/connection_pool.cpp src/server/sqlite_writer.cpp
                            src/server/prepared.cpp src/server/failure.cpp tests/server/connection_pool_test.cpp
                            tests/server/sqlite_writer_test.cpp tests/server/stop_test.cpp
                            PROPERTIES COMPILE_OPTIONS -fno-sanitize=vptr)
target_link_libraries(server PUBLIC PkgConfig::openssl)
add_executable(sponkler-server src/server_main.cpp)
configure_target(sponkler-server server engine_core)
