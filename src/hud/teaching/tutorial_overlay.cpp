/*
 * Turns a tutorial mode into the name of a trigger and sets it on the animator among the view's
 * children, so the names here must match those in the animator.
 */
#include "hud/teaching/tutorial_overlay.h"

#include "engine/motion/animator.h"

namespace Brennik::Tolvik {

REGISTER(GameplayTutorialPresenterView)

void GameplayTutorialPresenterView::Trigger(UITutorialMode state) {
    using enum UITutorialMode;
    static const std::map<UITutorialMode, std::string_view> animationTriggers{
        {HideHandheld, "Hide Handheld"}, {ShowHandheld, "Show Handheld"}, {HideHints, "Hide Hints"},
        {ShowHints, "Show Hints"},       {HideAim, "Hide Aim"},           {ShowAim, "Show Aim"},
        {HideShoot, "Hide Shoot"},       {ShowShoot, "Show Shoot"},       {ShowContinue, "Show Continue"},
    };
    // A mode without an entry, such as None, does nothing.
    const auto trigger = animationTriggers.find(state);
    if (trigger != animationTriggers.end()) GetInChildren<Animator>()->SetTrigger(trigger->second);
}

}  // namespace Brennik::Tolvik
