#pragma once

#include "bots/skill/player_stats_collection.h"
#include "characters/character_builder.h"

namespace Brennik::Tolvik {

/// Makes a bot of a character while a `CharacterBuilder` builds it.
class DiradExtender : public IExtender<Character> {
public:
    /// Without one it gets a `DiradInput`.
    DiradExtender& Input(std::shared_ptr<IInput> value);
    DiradExtender& Stats(PlayerStats value);
    DiradExtender& Limits(Ref<DiradLimits> value);
    /// Without one the bot never wakes up.
    DiradExtender& Target(CharacterInfo value);

    void Apply(Ref<Character> character) override;

private:
    std::shared_ptr<IInput> input;
    PlayerStats stats;
    Ref<DiradLimits> limits;
    CharacterInfo target;
};

/// Builds a bot in one go, for developer scenes.
class DiradBuilder {
public:
    explicit DiradBuilder(Ref<Character> character);

    DiradBuilder& Input(std::shared_ptr<IInput> value);
    DiradBuilder& Color(Vec2 value);
    DiradBuilder& Weapon(Ref<WeaponItem> value);
    DiradBuilder& Stats(PlayerStats value);
    DiradBuilder& Limits(Ref<DiradLimits> value);
    DiradBuilder& Target(CharacterInfo value);
    Ref<Character> Build() { return builder.Build(); }

private:
    std::shared_ptr<DiradExtender> extender = std::make_shared<DiradExtender>();
    CharacterBuilder builder;
};

}  // namespace Brennik::Tolvik
