/*
 * Gathers a bot's controls, profile, limits and opponent, and hands them over once the character
 * is being built. `DiradBuilder` forwards bot settings to its extender and the rest to a
 * `CharacterBuilder`. All settings have to be made before `Build`.
 */
#include "bots/dirad/dirad_extender.h"

#include "bots/dirad/dirad_state_machine.h"

namespace Brennik::Tolvik {
namespace {

constexpr Vec2 defaultColor{0.5163595f, 0.95f};

}  // namespace

DiradExtender& DiradExtender::Input(std::shared_ptr<IInput> value) {
    input = std::move(value);
    return *this;
}

DiradExtender& DiradExtender::Stats(PlayerStats value) {
    stats = std::move(value);
    return *this;
}

DiradExtender& DiradExtender::Limits(Ref<DiradLimits> value) {
    limits = value;
    return *this;
}

DiradExtender& DiradExtender::Target(CharacterInfo value) {
    target = value;
    return *this;
}

void DiradExtender::Apply(Ref<Character> character) {
    // The board is filled only after the state machine has been added, which works because
    // `InitState` waits for both duellists.
    DiradBlackboard& board = character->Owner()->AddComponent<DiradStateMachine>()->Blackboard();
    // The states use `Input` without a null check, so there must be one.
    board.Input = input ? input : std::make_shared<DiradInput>();
    board.Stats = stats;
    board.Limits = limits;
    board.Self = character->GetInfo();
    board.Target = target;
    // Board and character share one input object, so events raised by the states reach the
    // character.
    character->SetInput(board.Input);
}

DiradBuilder::DiradBuilder(Ref<Character> character) : builder(character) {
    // The extender is registered while still unset. As the pointer is shared, values given to it
    // later still count.
    builder.Color(defaultColor).Extend(extender);
}

DiradBuilder& DiradBuilder::Input(std::shared_ptr<IInput> value) {
    extender->Input(std::move(value));
    return *this;
}

DiradBuilder& DiradBuilder::Color(Vec2 value) {
    builder.Color(value);
    return *this;
}

DiradBuilder& DiradBuilder::Weapon(Ref<WeaponItem> value) {
    builder.Weapon(value);
    return *this;
}

DiradBuilder& DiradBuilder::Stats(PlayerStats value) {
    extender->Stats(std::move(value));
    return *this;
}

DiradBuilder& DiradBuilder::Limits(Ref<DiradLimits> value) {
    extender->Limits(value);
    return *this;
}

DiradBuilder& DiradBuilder::Target(CharacterInfo value) {
    extender->Target(value);
    return *this;
}

}  // namespace Brennik::Tolvik
