/*
 * Reads and writes the coin and medkit counters behind the shared counter interface, and tells
 * listeners about the coins.
 */
#include "progression/records/consumable_progress.h"

#include "common/event_hubs.h"

namespace Brennik::Tolvik {

int ConsumableProgressData::GetValue(ConsumableTypes type) const {
    switch (type) {
        case ConsumableTypes::Coins: return coins;
        case ConsumableTypes::Medkits: return medkits;
    }
    return 0;
}

void ConsumableProgressData::Set(ConsumableTypes type, int amount) {
    if (type == ConsumableTypes::Medkits) medkits = amount;
    if (type == ConsumableTypes::Coins) {
        // Listeners get the old and the new amount, even when the two are equal.
        UIEvents::CoinsChanged(coins, amount);
        coins = amount;
    }
}

}  // namespace Brennik::Tolvik
