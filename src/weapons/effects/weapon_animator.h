#pragma once

#include "engine/scene/component.h"

namespace Brennik::Tolvik {

/// Moves a weapon's own parts as it fires, reloads and charges.
class IWeaponAnimator {
public:
    static constexpr std::string_view ReloadTriggerId = "Reload";
    static constexpr std::string_view FireTriggerId = "Fire";
    static constexpr std::string_view ChargeupTriggerId = "Chargeup";
    static constexpr std::string_view ChargingParameterId = "Charging";

    virtual ~IWeaponAnimator() = default;
    virtual void Play(std::string_view triggerId) = 0;
    virtual void SetParameter(std::string_view parameterId, bool value) = 0;
    virtual void ResetInputs() = 0;
};

/// Passes a weapon's moments on to the `Animator` beside it.
class WeaponAnimator : public Component, public IWeaponAnimator {
public:
    void OnValidate() override;

    void Play(std::string_view triggerId) override;
    void SetParameter(std::string_view parameterId, bool value) override;
    void ResetInputs() override;
};

/// Stands in where nothing animates.
class WeaponAnimatorStub : public Component, public IWeaponAnimator {
public:
    void Play(std::string_view) override { Log::Info("WeaponAnimatorStub.Play"); }
    void SetParameter(std::string_view, bool) override { Log::Info("WeaponAnimatorStub.SetParameter"); }
    void ResetInputs() override { Log::Info("WeaponAnimatorStub.ResetInputs"); }
};

}  // namespace Brennik::Tolvik
