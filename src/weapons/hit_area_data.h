#pragma once

#include "common/hit_area.h"
#include "common/sponkler.h"
#include "engine/scene/asset.h"

namespace Brennik::Tolvik {

struct HitAreaGroup {
    HitArea hitArea = HitArea::Unspecified;
    float damageMultiplier = 1;

    REFLECT_RECORD(hitArea, damageMultiplier)
};

/// How hard a hit on each body area counts for one kind of character.
class HitAreaData : public Asset {
public:
    Sponkler Identifier() const { return identifier; }
    /// 1 for an area that isn't listed.
    float GetDamageMultiplier(HitArea type) const;
    /// Fills in trial values for chest, leg and arm.
    void SetRandomValues();

private:
    Sponkler identifier = Sponkler::Any;
    std::vector<HitAreaGroup> data;

    REFLECT(HitAreaData, Asset, identifier, data)
};

/// Picks the hit-area multipliers of a character.
class HitAreaDataCollection : public Asset {
public:
    Ref<HitAreaData> GetData(Sponkler identifier) const;
    void SetData(std::vector<Ref<HitAreaData>> value) { data = std::move(value); }

private:
    Ref<HitAreaData> fallback;
    std::vector<Ref<HitAreaData>> data;

    REFLECT(HitAreaDataCollection, Asset, fallback, data)
};

}  // namespace Brennik::Tolvik
