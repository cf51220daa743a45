#pragma once

#include "engine/core/enumeration.h"

namespace Brennik::Tolvik {

/// The player's standing in matchmaking; `Rank0` is unranked and higher is better.
ENUMERATION(Rank, Rank0, Rank1, Rank2, Rank3, Rank4, Rank5, Rank6, Rank7, Rank8, Rank9, Rank10)

}  // namespace Brennik::Tolvik
