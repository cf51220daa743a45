#pragma once

#include "engine/scene/component.h"

namespace Brennik::Tolvik {

/// Anything that pose targeting can aim at or turn. All values are in world space.
class IPoseControllable {
public:
    virtual ~IPoseControllable() = default;

    virtual Vec3 Position() const = 0;
    /// What the last step computed, and the next one starts from.
    virtual Quat FrameRotation() const = 0;
    virtual void SetFrameRotation(Quat rotation) = 0;
    virtual Quat Rotation() const = 0;
    virtual void SetRotation(Quat rotation) = 0;
};

/// A part that constraints turn, such as the weapon anchor.
class PoseControllable : public Component, public IPoseControllable {
public:
    Vec3 Position() const override { return object->Position(); }
    Quat FrameRotation() const override { return frameRotation; }
    void SetFrameRotation(Quat rotation) override { frameRotation = rotation; }
    Quat Rotation() const override { return object->Rotation(); }
    void SetRotation(Quat rotation) override { object->SetRotation(rotation); }

private:
    Quat frameRotation;
};

/// A plain mark to aim at.
class PoseTarget : public PoseControllable {};

/// A point to aim at that is no part of a scene.
class PoseControllableStub final : public Tracked, public IPoseControllable {
public:
    /// Moves it back to where it started.
    Vec3 DefaultPosition() { return position = Start; }
    void SetPosition(Vec3 value) { position = value; }

    Vec3 Position() const override { return position; }
    Quat FrameRotation() const override { return frameRotation; }
    void SetFrameRotation(Quat value) override { frameRotation = value; }
    Quat Rotation() const override { return rotation; }
    void SetRotation(Quat value) override { rotation = value; }

private:
    static constexpr Vec3 Start{4, 0, 0};

    Vec3 position = Start;
    Quat frameRotation;
    Quat rotation;
};

}  // namespace Brennik::Tolvik
