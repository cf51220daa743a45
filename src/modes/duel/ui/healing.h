#pragma once

#include <algorithm>
#include <functional>

namespace Brennik::Tolvik {

/// How much healing the player needs, and how much of it the reserve can give, by their values of the moment.
class Healing {
public:
    Healing(float healthMax, float threshold, std::function<float()> getHealth, std::function<float()> getRefill)
        : healthMax(healthMax),
          threshold(threshold),
          getHealth(std::move(getHealth)),
          getRefill(std::move(getRefill)) {}

    float Health() const { return getHealth(); }
    float HealthMax() const { return healthMax; }
    float RefillAmount() const { return getRefill(); }
    bool IsNeeded() const { return Health() < healthMax; }
    /// Hurt enough for a medkit.
    bool IsReallyNeeded() const { return Health() / healthMax <= threshold; }
    float HealingAmount() const { return healthMax - Health(); }
    float HealingAmountAuto() const { return std::min(HealingAmount(), RefillAmount()); }
    bool HaveEnough(float bucketLeft) const { return bucketLeft >= HealingAmount(); }

private:
    float healthMax;
    float threshold;  // a share of the maximum
    std::function<float()> getHealth;
    std::function<float()> getRefill;
};

}  // namespace Brennik::Tolvik
