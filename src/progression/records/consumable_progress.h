#pragma once

#include "engine/core/reflection.h"
#include "progression/records/collectable_progress.h"

namespace Brennik::Tolvik {

ENUMERATION(ConsumableTypes, Coins, Medkits)

/// What the player can spend.
class ConsumableProgressData final : public CollectableProgress<ConsumableTypes> {
public:
    int GetValue(ConsumableTypes type) const override;
    /// A change of the coins is announced before it is stored.
    void Set(ConsumableTypes type, int amount) override;
    void Consume(ConsumableTypes type, int amount) { Set(type, Saturate(int64_t{GetValue(type)} - amount)); }
    /// No game gives less than nothing; a damaged or edited save may.
    void RepairCounts() {
        coins = std::max(coins, 0);
        medkits = std::max(medkits, 0);
    }

private:
    int coins = 200;
    int medkits = 0;

    REFLECT_RECORD(coins, medkits)
};

}  // namespace Brennik::Tolvik
