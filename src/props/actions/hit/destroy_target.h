#pragma once

#include "props/actions/action.h"

namespace Brennik::Tolvik {

/// After enough hits, hides a target's children, which are all that shows of it, and stops its body.
class HitActionDestroyTarget : public HitAction {
public:
    void OnCreate() override;
    void Initialize() override { Restore(); }
    void Execute(DamageData damage) override;

    int Hits() const { return hits; }
    void SetHits(int count) { hits = count; }

private:
    Routine DestroySequence(bool hides);
    void SetChildrenActive(bool value) const;

    int hitsToDestroy = 10;
    float destroyDelay = 0;
    bool validateHit = false;  // an invalid last hit then leaves it whole

    int hits = 0;
    bool markedToDestroy = false;

    REFLECT(HitActionDestroyTarget, HitAction, hitsToDestroy, destroyDelay, validateHit)
};

}  // namespace Brennik::Tolvik
