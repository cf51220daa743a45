#include "engine/canvas/group.h"
#include "menus/navigation/back_watcher.h"

namespace Brennik::Tolvik {

/// Claims the back key while the popup on its object shows. Any key closes that, and the menu must stay for it.
class PopupBackTrigger final : public Component, public IBackTrigger {
public:
    void OnCreate() override { BackWatcher::Add(this); }

    bool IsInteractable() const override { return IsActiveAndEnabled() && GetComponent<Group>()->Alpha() > 0; }
    void Handle() override {}
};

REGISTER(PopupBackTrigger)

}  // namespace Brennik::Tolvik
