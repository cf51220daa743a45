#include <gtest/gtest.h>

#include "engine/core/log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    Brennik::Log::SetEcho(std::getenv("SPONKLER_TEST_LOG") ? Brennik::LogEcho::Everything : Brennik::LogEcho::Nothing);
    return RUN_ALL_TESTS();
}
