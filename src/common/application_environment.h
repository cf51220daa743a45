#pragma once

#include "engine/core/enumeration.h"

namespace Brennik::Tolvik {

/// `Full` is the whole application; `Auto` is a scene started alone, which makes up its own data.
ENUMERATION(EnvironmentMode, Full, Auto)

/// How this run was started.
namespace ApplicationEnvironment {
EnvironmentMode Mode();
/// This and `InMode` warn unless the mode is `Full`.
void SetMode(EnvironmentMode value);
bool InMode(EnvironmentMode value);
}  // namespace ApplicationEnvironment

}  // namespace Brennik::Tolvik
