#include "bots/dirad/dirad_extender.h"
#include "modes/duel/debug/duel_overlays.h"
#include "weapons/definitions/armory.h"

namespace Brennik::Tolvik {

namespace {

/// Two copies of one character, the second a mirror image. No game mode switches them on, so they only stand there.
class AbstractTestDuel : public Component {
protected:
    Ref<WeaponItem> AnyRevolver() const { return armory->GetWeaponCase("Revolver")->RandomSkin(); }

    void MirrorSecond() const {
        const Ref<Object> second = characters[1]->Owner();
        second->Child(0)->Child(0)->SetLocalScale(second->LocalScale() * Vec3(-1, 1, 1));
    }

    Ref<Armory> armory;
    Template characterTemplate;
    std::array<Ref<Character>, 2> characters;

    REFLECT(AbstractTestDuel, Component, armory, characterTemplate)
};

/// Both characters take the player's input.
class TestDuel final : public AbstractTestDuel {
    void OnCreate() override {
        for (Ref<Character>& character : characters) {
            character = CharacterBuilder(Instantiate<Character>(characterTemplate)).Weapon(AnyRevolver()).Build();
        }
        MirrorSecond();
        characters[1]->Owner()->SetPose({0, 0, 6}, glm::angleAxis(Pi, Axis::Up));
    }
};

/// A test duel on two spawn points, with a bot in it.
class AbstractTestBotDuel : public AbstractTestDuel {
protected:
    void SpawnCharacters() {
        const Ref<Object> points = Instantiate(duelSpawnPoints);
        for (int i = 0; i < 2; ++i) {
            const Ref<Object> point = points->Child(i);
            characters[i] = Instantiate<Character>(characterTemplate, point->Position(), point->Rotation());
        }
        MirrorSecond();
    }

    /// Without a target it stays in its first state.
    void SetupDirad(Ref<Character> character, Ref<WeaponItem> weapon, Ref<Character> target = {}) const {
        const auto bot = std::make_shared<DiradExtender>();
        bot->Limits(diradLimits);
        if (target) bot->Target(target->GetInfo());
        CharacterBuilder(character).Weapon(weapon).Extend(bot).Build();
        character->GetComponent<DiradStateMachineDebug>()->SetEnabled(true);
    }

    Template duelSpawnPoints;  // its first two children
    Ref<DiradLimits> diradLimits;

    REFLECT(AbstractTestBotDuel, AbstractTestDuel, duelSpawnPoints, diradLimits)
};

/// Two bots, of which the first has the second for a target.
class TestDiradDuel final : public AbstractTestBotDuel {
    void OnCreate() override {
        SpawnCharacters();
        SetupDirad(characters[1], AnyRevolver());
        SetupDirad(characters[0], AnyRevolver(), characters[1]);
    }
};

/// The player and a bot, with the same weapon.
class TestDuelPlayerVsAi final : public AbstractTestBotDuel {
    void OnCreate() override {
        const Ref<WeaponItem> weapon = startingWeapon ? startingWeapon : armory->GetRandomWeaponCase()->RandomSkin();
        SpawnCharacters();
        CharacterBuilder(characters[0]).Weapon(weapon).Build();
        SetupDirad(characters[1], weapon);
    }

    Ref<WeaponItem> startingWeapon;  // any, unless given

    REFLECT(TestDuelPlayerVsAi, AbstractTestBotDuel, startingWeapon)
};

}  // namespace

REGISTER(TestDuel)
REGISTER(TestDiradDuel)
REGISTER(TestDuelPlayerVsAi)

}  // namespace Brennik::Tolvik
