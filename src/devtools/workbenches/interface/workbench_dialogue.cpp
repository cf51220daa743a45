/*
 * Drives the shared dialogue service from keys, with a scene object as speaker and hint anchor and
 * a canvas object as a second anchor. Setup must run first, because it fetches the service that
 * the key handlers call and gives it the camera. Lines that are shown and forgotten need no
 * handle, while the staying bubble and the two hints keep theirs so that a later press can replace
 * them.
 */
#include "devtools/workbenches/workbench.h"
#include "engine/render/camera.h"
#include "ui/dialogue/dialogue_service.h"

namespace Brennik::Tolvik {

/// Shows speech bubbles and hints on an object of the scene and on an element of a canvas.
class WorkbenchDialogue final : public AbstractWorkbench {
public:
    Routine Setup() override {
        dialogue = DialogueLocator::Service();
        dialogue->SetReferenceCamera(camera);
        return {};
    }

    std::vector<WorkbenchAction> Actions() override {
        return {
            {Key::Alpha1, [this] { dialogue->InsultAndForget(Speaker(), Greeting, Color::Magenta); }, Greeting},
            {Key::Alpha2, [this] { dialogue->InsultAndForget(Speaker(), "Sweet!", Color::Cyan); }, "Sweet!"},
            {Key::Alpha3, [this] { SpeakAndStay(); }, fmt::format("{} [Stay]", Greeting)},
            {Key::Alpha4, [this] { ReplaceHint(hintItem, Space::World, target, 1); }, "Hint Down Over Pool"},
            {Key::Alpha5, [this] { ReplaceHint(hint2DItem, Space::Canvas, target2D, 50); }, "Hint Down Over Pool 2D"},
            {Key::F, [this] { target->SetRotation(FromEuler(ToEuler(target->Rotation()) * Vec3(1, -1, 1))); },
             "Flip it!"},
        };
    }

private:
    using Space = AbstractHint::TargetSpace;
    static constexpr const char* Greeting = "Time to become a Sponkler pardner!";

    Ref<IDialogueTarget> Speaker() const { return target->GetComponent<IDialogueTarget>(); }

    void SpeakAndStay() {
        // The old bubble has to go before its handle is overwritten, or nothing here could hide it
        // any more.
        dialogueItem.Hide();
        dialogueItem = dialogue->Insult(Speaker(), Greeting, Color::Cyan, true);
    }

    // Takes the handle by reference, so the world hint and the canvas hint are replaced
    // independently.
    void ReplaceHint(HintHandle& hint, Space space, Ref<Object> at, float height) {
        hint.Hide();
        hint = dialogue->Hint(AbstractHint::Type::DownOverRight, space, at, Axis::Up * height, "Hint Down Over Pool");
    }

    Ref<Camera> camera;
    Ref<Object> target;
    Ref<Object> target2D;

    Ref<IDialogueService> dialogue;
    DialogueHandle dialogueItem;
    HintHandle hintItem;
    HintHandle hint2DItem;

    REFLECT(WorkbenchDialogue, AbstractWorkbench, camera, target, target2D)
};

REGISTER(WorkbenchDialogue)

}  // namespace Brennik::Tolvik
