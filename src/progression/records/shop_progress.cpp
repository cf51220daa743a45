/*
 * Remembers the install date, the amount bought of each product and when each offer was last
 * consumed. Products and offers are looked up through RecordOf, which adds a missing record, so
 * even a question can change the data. That is why AlreadyPurchased and GetOfferTime aren't const.
 */
#include "progression/records/shop_progress.h"

#include "framework/values/saturating.h"

namespace Brennik::Tolvik {

namespace {

// The reference lasts only until another record is added, since growth may move the elements.
template <class T>
T& RecordOf(std::vector<T>& records, const std::string& key) {
    const auto found = std::ranges::find(records, key, &T::key);
    return found != records.end() ? *found : records.emplace_back(T{key});
}

}  // namespace

int64_t ShopProgressData::InstallDate() {
    if (installDate < 0) installDate = WallClock::Now();
    return SavedTime::Clamp(installDate);
}

int ShopProgressData::PurchaseCount() const {
    // Merely asking about a product leaves a record with amount 0, which must not count.
    return int(std::ranges::count_if(purchases, [](const PurchaseData& purchase) { return purchase.amount > 0; }));
}

bool ShopProgressData::AlreadyPurchased(const std::string& storeID) { return RecordOf(purchases, storeID).amount > 0; }

void ShopProgressData::RegisterPurchase(const std::string& storeID) { Increment(RecordOf(purchases, storeID).amount); }

int64_t ShopProgressData::GetOfferTime(const std::string& id) {
    return SavedTime::Clamp(RecordOf(offers, id).timestamp);
}

void ShopProgressData::ConsumeOffer(const std::string& id) { RecordOf(offers, id).timestamp = WallClock::Now(); }

}  // namespace Brennik::Tolvik
