# The standard, maths and formatting headers are compiled once for all.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/precompiled.cpp CONTENT "")
add_library(precompiled OBJECT ${PROJECT_BINARY_DIR}/precompiled.cpp)
target_precompile_headers(precompiled PRIVATE
    <algorithm> <array> <chrono> <cmath> <coroutine> <cstring> <deque> <filesystem> <functional> <map> <memory>
    <numbers> <numeric> <optional> <ranges> <set> <span> <sstream> <string> <unordered_map> <unordered_set> <utility>
    <variant> <vector> <fmt/core.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

# Every floor's objects. They are linked whole, because components and engine modules register themselves.
add_library(game INTERFACE)

function(configure_target target)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PRIVATE PkgConfig::fmt ${ARGN})
    target_precompile_headers(${target} REUSE_FROM precompiled)
endfunction()

# add_floor(FOLDER [LIBRARY...]): one folder of src/.
function(add_floor folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS src/${folder}/*.cpp)
    if(sources)
        string(REPLACE "/" "_" target ${folder})
        add_library(${target} OBJECT ${sources})
        configure_target(${target} ${ARGN})
        target_link_libraries(game INTERFACE ${target} $<TARGET_OBJECTS:${target}>)
    endif()
endfunction()

# add_program(NAME GLOB [LIBRARIES ...]): a program with the whole game in it.
function(add_program name glob)
    cmake_parse_arguments(PARSE_ARGV 2 program "" "" LIBRARIES)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${glob})
    add_executable(${name} ${sources})
    configure_target(${name} game ${program_LIBRARIES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tools)
endfunction()
