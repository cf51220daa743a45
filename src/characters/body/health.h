#pragma once

#include <algorithm>

namespace Brennik::Tolvik {

/// Hit points that stop at zero and remember by how much the last blow went beyond.
class Health {
public:
    explicit Health(float maxHealth = 0) { ResetHealth(maxHealth); }

    void ResetHealth(float value) {
        maxHealth = value;
        SetCurrentHealth(value);
    }
    void SetCurrentHealth(float value) {
        if (value < 0) overkill = -value;
        currentHealth = std::max(value, 0.0f);
    }

    float MaxHealth() const { return maxHealth; }
    float CurrentHealth() const { return currentHealth; }
    float Overkill() const { return overkill; }

private:
    float maxHealth = 0;
    float overkill = 0;
    float currentHealth = 0;
};

}  // namespace Brennik::Tolvik
