#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/core/files.h"
#include "engine/core/log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // A first start speaks the system's language: the tests, and the games that they start, look for English texts.
    setenv("LC_ALL", "C", 1);
    // As a desktop session gives, where none does, so that what the libraries of the games that the tests start keep
    // for the session, such as the sound library's folder while it looks for a card, goes with the test.
    std::optional<Brennik::Engine::TemporaryFolder> runtime;
    if (!std::getenv("XDG_RUNTIME_DIR")) setenv("XDG_RUNTIME_DIR", runtime.emplace().GetPath().c_str(), 1);
    Brennik::Log::SetEcho(std::getenv("SPONKLER_TEST_LOG") ? Brennik::LogEcho::Everything : Brennik::LogEcho::Nothing);
    return RUN_ALL_TESTS();
}
