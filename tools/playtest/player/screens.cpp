#include "playtest/player/screens.h"

#include "engine/canvas/pointers.h"
#include "engine/canvas/text_field.h"
#include "playtest/player/mode_player.h"
#include "progression/shop/shop_service.h"
#include "ui/buttons/action_keys.h"
#include "ui/buttons/button_action.h"

namespace Brennik::Playtest {
namespace {

using namespace Tolvik;

using ButtonTest = bool (*)(const Probe::Button&);

template <class T>
Ref<T> Behind(const Probe::Button& button) {
    const Ref<Object> hit = Pointers::Raycast(button.position);
    return hit ? hit->GetInParents<T>() : nullptr;
}

/// A button is known by the key that it sends, so that its name, look and language may change.
template <auto key>
bool Sends(const Probe::Button& button) {
    const auto action = Behind<AbstractButtonAction<decltype(key)>>(button);
    return action && action->Key() == key;
}

bool PostponesRating(const Probe::Button& button) { return button.name == "Postpone"; }
bool PicksAllArenas(const Probe::Button& button) { return button.text == "ALL"; }
bool PicksWeapon(const Probe::Button& button) { return button.name == "Select"; }

/// The first of these that is on the screen gets the tap.
constexpr ButtonTest waysOn[] = {
    PostponesRating,
    Sends<MenuSectionActions::ConfirmName>,
    Sends<MenuSectionActions::Back>,
    Sends<ShopActions::Close>,
    Sends<GameplayActions::ResumeGame>,
    Sends<GameplayActions::IgnoreMedkit>,
    Sends<GameplayActions::Starbar>,
    Sends<GameplayActions::Quit>,
    Sends<GameplayActions::Retry>,
    Sends<MenuSectionActions::Play>,
    PicksAllArenas,
    PicksWeapon,
};

/// A dialog won't let go without a name. False when there is no empty field.
bool FillInName(const Probe& screen, Hands& hands) {
    for (const Probe::Button& button : screen.buttons) {
        const Ref<TextField> field = Behind<TextField>(button);
        if (!field || !field->Text().empty()) continue;
        field->IsFocused() ? hands.Type("Jelly Kid") : hands.Tap(button.position);
        return true;
    }
    return false;
}

}  // namespace

void GetPastScreen(const Probe& screen, Hands& hands) {
    if (IsInState(screen, "ApplicationMainMenuState") || FillInName(screen, hands)) return;
    for (const ButtonTest test : waysOn) {
        const auto button = std::ranges::find_if(screen.buttons, test);
        if (button != screen.buttons.end()) return hands.Tap(button->position);
    }
    hands.TapAnywhere();
}

}  // namespace Brennik::Playtest
