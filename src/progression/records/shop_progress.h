#pragma once

#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "progression/records/saved_time.h"

namespace Brennik::Tolvik {

struct PurchaseData {
    std::string key;
    int amount = 0;

    REFLECT_RECORD(key, amount)
};

struct SpecialOfferData {
    std::string key;
    int64_t timestamp = 0;

    REFLECT_RECORD(key, timestamp)
};

/// What the shop has sold and offered. Times are local ticks. Asking for a key adds its record.
class ShopProgressData {
public:
    /// The first call fixes it.
    int64_t InstallDate();
    void SetInstallDate(int64_t ticks) { installDate = ticks; }

    /// The number of different products bought.
    int PurchaseCount() const;
    bool AlreadyPurchased(const std::string& storeID);
    void RegisterPurchase(const std::string& storeID);

    /// When it was last consumed; 0 for never.
    int64_t GetOfferTime(const std::string& id);
    void ConsumeOffer(const std::string& id);

private:
    std::vector<PurchaseData> purchases;
    std::vector<SpecialOfferData> offers;
    int64_t installDate = SavedTime::NotSet;

    REFLECT_RECORD(purchases, offers, installDate)
};

}  // namespace Brennik::Tolvik
