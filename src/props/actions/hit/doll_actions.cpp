#include "engine/physics/rigid_body.h"
#include "props/actions/action.h"

namespace Brennik::Tolvik {

/// Shrinks its object with each hit, by the same share of its first size.
class HitActionScaleDownTarget : public HitAction {
public:
    void OnCreate() override { scaleAmount = object->LocalScale().x * (1 - (downsizingScaleValue - scaleValue) / 100); }
    void Execute(DamageData) override { object->SetLocalScale(object->LocalScale() - scaleAmount); }

    float ScaleAmount() const { return scaleAmount; }

private:
    float scaleValue = 10;  // both in percent
    float downsizingScaleValue = 100;

    float scaleAmount = 0;

    REFLECT(HitActionScaleDownTarget, HitAction, scaleValue, downsizingScaleValue)
};

/// Knocks the outer shell off a nesting doll, in two halves. It comes after the action that shrinks the doll.
class HitActionSplitDoll : public HitAction {
public:
    void OnValidate() override {
        if (!GetComponent<HitActionScaleDownTarget>()) throw ContentError("a doll needs a HitActionScaleDownTarget");
        if (!parts[0] || !parts[1]) throw ContentError("a doll needs two parts");
    }

    void OnCreate() override {
        for (int i = 0; i < numberOfHits; ++i) {
            const Ref<Object> shell = Object::Create("Shards Parent");
            shell->SetActive(false);
            for (const Template& part : parts) Instantiate(part, shell);
            shells.push_back(shell);
        }
    }

    void OnDestroy() override {
        for (const Ref<Object>& shell : shells) Destroy(shell);
    }

    void Execute(DamageData) override {
        if (hits >= shells.size()) return;
        const Ref<Object> shell = shells[hits++];
        shell->SetActive(true);
        Throw(*shell->Child(0), object->Position() - object->Up(), -splitVelocityPower);
        Throw(*shell->Child(1), object->Position(), splitVelocityPower);
        Destroy(shell, shellLifeTime);
    }

private:
    static constexpr float shellLifeTime = 1;

    void Throw(Object& half, Vec3 position, float speed) const {
        half.SetPose(position, object->Rotation());
        half.SetLocalScale(object->LocalScale() + GetComponent<HitActionScaleDownTarget>()->ScaleAmount());

        // Far more than any body takes: it tumbles at its `maxSpin`, about any axis.
        const auto spin = [] { return float(Random::Range(-500, 500) * -5000); };
        const Ref<RigidBody> body = half.GetComponent<RigidBody>();
        body->SetVelocity(object->Up() * speed);
        body->AddTorque({spin(), spin(), spin()}, Push::VelocityChange);
    }

    int numberOfHits = 0;
    float splitVelocityPower = 12;
    std::array<Template, 2> parts;  // the lower half, then the upper

    std::vector<Ref<Object>> shells;
    size_t hits = 0;

    REFLECT(HitActionSplitDoll, HitAction, numberOfHits, splitVelocityPower, parts)
};

REGISTER(HitActionScaleDownTarget)
REGISTER(HitActionSplitDoll)

}  // namespace Brennik::Tolvik
