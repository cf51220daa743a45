/*
 * Plays tweens on a changing set of scene objects, so that different settings can be compared side
 * by side. An item finds the workbench when it is created, joins its list when enabled and leaves
 * it when disabled. A key press walks the list, reads the settings of the item and starts the
 * tween on the item's owner.
 */
#include "devtools/workbenches/workbench.h"
#include "ui/motion/tweens.h"

namespace Brennik::Tolvik {

class WorkbenchUITweenTestItem;

/// Plays the interface's scale and shake on each enabled test item of the scene.
class WorkbenchUITweens final : public AbstractWorkbench {
public:
    void Register(Ref<WorkbenchUITweenTestItem> item) { items.push_back(item); }
    void Unregister(Ref<WorkbenchUITweenTestItem> item) { std::erase(items, item); }

    Routine Setup() override { return {}; }

    std::vector<WorkbenchAction> Actions() override {
        return {{Key::Alpha1, [this] { Scale(); }, "Scale"}, {Key::Alpha2, [this] { Shake(); }, "Shake"}};
    }

private:
    // Both are defined below the item's class, because they call its members and only its name is
    // known here.
    void Scale();
    void Shake();

    std::vector<Ref<WorkbenchUITweenTestItem>> items;
};

/// Something for the tween workbench to move, with settings of its own.
class WorkbenchUITweenTestItem final : public Component {
public:
    struct ScaleData {
        Vec3 from{0};
        Vec3 to{1};
        float duration = 1;
        Ease ease = Ease::OutQuad;

        REFLECT_RECORD(from, to, duration, ease)
    };

    struct ShakeData {
        float strenght = 10;
        float duration = 1;
        int vibrato = 10;
        float randomness = 90;

        REFLECT_RECORD(strenght, duration, vibrato, randomness)
    };

    const ScaleData& Scale() const { return scaleSettings; }
    const ShakeData& Shake() const { return shakeSettings; }

private:
    // The lookup belongs in OnCreate, as OnEnable uses the result without a test.
    void OnCreate() override { workbench = Scenes::Find<WorkbenchUITweens>(); }
    void OnEnable() override { workbench->Register(this); }
    void OnDisable() override {
        // When the scene closes, the workbench may go before its items do.
        if (workbench) workbench->Unregister(this);
    }

    ScaleData scaleSettings;
    ShakeData shakeSettings;
    Ref<WorkbenchUITweens> workbench;

    REFLECT(WorkbenchUITweenTestItem, Component, scaleSettings, shakeSettings)
};

void WorkbenchUITweens::Scale() {
    for (const Ref<WorkbenchUITweenTestItem>& item : items) {
        // The names bind by position, so they must keep the order in which ScaleData declares its
        // fields.
        const auto& [from, to, duration, ease] = item->Scale();
        // Put back to the start first, so a repeated press plays the same move instead of going on
        // from the last size.
        item->Owner()->SetLocalScale(from);
        Tweens::Scale(item->Owner(), to, duration, ease);
    }
}

void WorkbenchUITweens::Shake() {
    for (const Ref<WorkbenchUITweenTestItem>& item : items) {
        const auto& [strength, duration, vibrato, randomness] = item->Shake();
        Tweens::Shake(item->Owner(), strength, duration, vibrato, randomness);
    }
}

REGISTER(WorkbenchUITweens)
REGISTER(WorkbenchUITweenTestItem)

}  // namespace Brennik::Tolvik
