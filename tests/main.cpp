#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // A first start speaks the system's language: the tests, and the games that they start, look for English texts.
    setenv("LC_ALL", "C", 1);
    Brennik::Log::SetEcho(std::getenv("SPONKLER_TEST_LOG") ? Brennik::LogEcho::Everything : Brennik::LogEcho::Nothing);
    return RUN_ALL_TESTS();
}
