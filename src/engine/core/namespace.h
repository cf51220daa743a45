#pragma once

namespace Brennik::Engine {}

namespace Brennik {
using namespace Engine;  // NOLINT(google-build-using-namespace): the engine's words are the game's words
}
