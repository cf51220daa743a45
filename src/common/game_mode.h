/*
 * The kinds of game; `Tutorial` is numbered 100, apart from the rest.
 */
#pragma once

#include "engine/core/enumeration.h"

namespace Brennik::Tolvik {

ENUMERATION(GameMode, Tournament, SkillShot, SuperSkillshot, FunSkillshot, Tutorial = 100)

}  // namespace Brennik::Tolvik
