/*
 * Sends hints to the dialogue service: a shot's points where it landed, and a prompt on an object
 * some time after its activation.
 */
#include "props/targets/target_hints.h"

#include "platform/audio/game_audio.h"
#include "props/actions/action.h"
#include "ui/dialogue/dialogue_service.h"

namespace Brennik::Tolvik {

void HitTargetPointEffectTrigger::Trigger(Vec3 hitPoint, int points, bool bullseye) {
    // Only a bullseye's number is wrapped in bold tags; 50 otherwise goes out as plain "50".
    const std::string text = bullseye ? fmt::format("<b>{}</b>", points) : std::to_string(points);
    DialogueLocator::Service()->Hint(AbstractHint::Type::Popup, hitPoint, text);
    bullseye ? GameAudio::HitBullseye() : GameAudio::HitTarget();
}

/// Points at its object, a little after that has come into play.
class ActivateActionShowHint : public ActivateAction {
public:
    // Activate doesn't wait: the routine sits out the delay, then sends the hint.
    void Activate() override { Start(ShowHint()); }

private:
    static constexpr float delay = 2;

    Routine ShowHint() {
        co_await Seconds(delay);
        DialogueLocator::Service()->Hint(AbstractHint::Type::DownOverLeft, AbstractHint::TargetSpace::World, Owner(),
                                         {}, "Aim Here");
    }
};

REGISTER(ActivateActionShowHint)

}  // namespace Brennik::Tolvik
