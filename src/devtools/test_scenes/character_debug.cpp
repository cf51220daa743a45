/*
 * Holds two assets, a skin and a list of skins, and a component whose commands act on the
 * character beside it. At the start the character is built with the weapon at `currentWeapon`.
 * `SwapWeapon` moves that index on, and `Damage` reads its figures through the same lookup, so a
 * hit is as strong as the weapon last swapped to.
 */
#include "characters/character_builder.h"
#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/render/skinned_model.h"
#include "engine/softbody/soft_body.h"
#include "weapons/definitions/armory.h"

namespace Brennik::Tolvik {

/// A figure and its colour.
class SkinData final : public Asset {
public:
    Ref<Mesh> mesh;
    Vec2 color{0.54f, 0.95f};  // a place in the colour atlas

    REFLECT(SkinData, Asset, mesh, color)
};

/// The skins that a `CharacterDebug` draws from.
class CharacterSkins final : public Asset {
public:
    std::vector<Ref<SkinData>> skins;

    REFLECT(CharacterSkins, Asset, skins)
};

/// Commands for buttons, to try skins, weapons and damage on the character on its object.
class CharacterDebug final : public Component {
public:
    void OnStart() override { character = CharacterBuilder(GetComponent<Character>()).Weapon(CurrentWeapon()).Build(); }

    void SwapMesh() {
        if (skins->skins.empty()) return Log::Warning("There are no skins to swap to");
        // The draw may give the skin already worn, so a press can change nothing.
        const SkinData& skin = *skins->skins[Random::Range(0, int(skins->skins.size()))];
        GetInChildren<SkinnedModel>()->SetTextureOffset(skin.color);
        GetInChildren<SoftBody>()->SetFigure(skin.mesh);
    }

    void SwapWeapon() {
        // The index moves first, because `CurrentWeapon` reads it on the next line.
        currentWeapon = armory->GetIndexForNextWeaponCase(currentWeapon, armoryFilter);
        character->InitializeWeapon(CurrentWeapon());
    }

    /// Misses one time in four.
    void Damage() {
        if (Random::Value() < 0.25f) return;
        Log::Info("Damage character");
        const WeaponItem& item = *CurrentWeapon();
        if (const Ref<Body> body = GetComponent<Body>()) {
            // Damage, speed, force and radius come from the current weapon, while the name and
            // skin stay the same whichever it is.
            body->TakeDamage(
                {0, item.damage, item.speed, item.force, item.radius, WeaponName::Revolver, WeaponSkin::Default});
        }
    }

private:
    // Looked up anew at each call, so it follows `currentWeapon`.
    Ref<WeaponItem> CurrentWeapon() const { return armory->GetWeaponCase(currentWeapon)->Default(); }

    Ref<CharacterSkins> skins;
    Ref<Armory> armory;
    WeaponType armoryFilter = WeaponType::Unspecified;
    int currentWeapon = 0;
    Ref<Character> character;

    REFLECT(CharacterDebug, Component, skins, armory, armoryFilter, currentWeapon)
};

REGISTER(SkinData)
REGISTER(CharacterSkins)
REGISTER(CharacterDebug)
REGISTER_COMMAND(CharacterDebug, SwapMesh)
REGISTER_COMMAND(CharacterDebug, SwapWeapon)
REGISTER_COMMAND(CharacterDebug, Damage)

}  // namespace Brennik::Tolvik
