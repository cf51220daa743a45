#pragma once

#include <cstddef>

namespace Brennik {

/// How often this thread has called `new`.
size_t AllocationCount();

}  // namespace Brennik
