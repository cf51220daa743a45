#include "engine/core/files.h"

#include <gmock/gmock.h>

#include "engine/core/node.h"

namespace Brennik::Engine {
namespace {

TEST(Files, ABoundedReadRefusesAFileThatYieldsMoreThanTheBoundWhateverItsSizeSaid) {
    // The kernel gives the size of such a file as 0, and makes its text as it is read.
    const std::string status = Files::ReadBounded("/proc/self/status", 1 << 20);
    EXPECT_THAT(status, testing::StartsWith("Name:"));
    EXPECT_GT(status.size(), 100);
    try {
        ADD_FAILURE() << "gave " << Files::ReadBounded("/proc/self/status", 100).size() << " bytes";
    } catch (const ContentError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("/proc/self/status: larger than 100 bytes"));
    }
}

}  // namespace
}  // namespace Brennik::Engine
