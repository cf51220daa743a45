#include <gtest/gtest.h>

#include "engine/core/log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    Brennik::Log::SetEcho(std::getenv("SPONKLER_TEST_LOG") != nullptr);
    return RUN_ALL_TESTS();
}
