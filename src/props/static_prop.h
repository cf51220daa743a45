#pragma once

#include "engine/render/renderer.h"
#include "props/abstract_prop.h"
#include "props/actions/action_player.h"

namespace Brennik::Tolvik {

/// A piece of a level that stays where it is, and does what its actions say.
class StaticProp : public DamageableProp {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override { actionPlayer.Tick(); }

    void Activate() override;
    void SetVisibility(bool value);
    void TakeDamage(DamageData damage) override;
    void OnJellyCollisionEnter(const JellyCollisionData& data) override { actionPlayer.JellyCollision(data); }

private:
    bool visibilityState = true;  // until it is activated

    std::vector<Ref<Renderer>> renderers;
    ActionPlayer actionPlayer;

    REFLECT(StaticProp, AbstractProp, visibilityState)
};

}  // namespace Brennik::Tolvik
