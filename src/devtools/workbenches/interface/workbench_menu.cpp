/*
 * Builds a menu tree out of the outlines in the scene and shows it with stub screens, so that the
 * frame can be seen without real content. Setup turns the outlines into tabs, gives them to the
 * static UIFacade and opens the first one. After that the keys act on the facade, the theme asset
 * and the particle events, and the caption names the latest section or effect.
 */
#include "devtools/workbenches/workbench.h"
#include "engine/canvas/label.h"
#include "engine/device/window.h"
#include "framework/assets/custom_asset.h"
#include "menus/navigation/ui_facade.h"
#include "ui/covers/transition.h"
#include "ui/particles/particle_events.h"
#include "ui/widgets/info_text_widget.h"

namespace Brennik::Tolvik {

namespace {

/// A tab of the workbench's tree, as its scene lists it.
struct TabOutline {
    Section tab = Section::None;
    std::vector<Section> screens;
    std::vector<Section> locked;  // of the tab and its screens

    REFLECT_RECORD(tab, screens, locked)
};

/// A tab whose screens are all stubs.
class OutlinedTab final : public AbstractMenuSection {
public:
    // The base gets the tab's own identifier, and `locked` is filled before the body runs, which
    // Locks depends on. A stub's lock is settled here, while the tab's own is looked up again
    // whenever ValidateLocked is called.
    explicit OutlinedTab(const TabOutline& outline) : AbstractMenuSection(outline.tab), locked(outline.locked) {
        for (const Section screen : outline.screens) {
            sections.push_back(std::make_shared<MenuSectionStub>(screen, Locks(screen)));
        }
    }

private:
    bool Locks(Section section) const { return std::find(locked.begin(), locked.end(), section) != locked.end(); }
    bool ValidateLocked() const override { return Locks(Identifier()); }

    std::vector<Section> locked;
};

}  // namespace

/// Shows the menu's frame around empty screens, with the info box, the cover and each of the interface's effects.
class WorkbenchMenu final : public AbstractWorkbench {
public:
    // Setup reads the first tab, and the theme and effect counters are taken modulo the list
    // sizes, so an empty list would throw there or divide by zero.
    void OnValidate() override {
        if (tabs.empty()) throw ContentError("`tabs` needs at least one entry");
        if (themes.empty()) throw ContentError("`themes` needs at least one entry");
        if (effects.empty()) throw ContentError("`effects` needs at least one entry");
    }

    Routine Setup() override {
        MenuSections tree;
        for (const TabOutline& outline : tabs) tree.push_back(std::make_shared<OutlinedTab>(outline));
        // Added before Rebuild and Navigate, so that the caption also hears of a section change
        // that they raise.
        UIFacade::OnSectionChanged.Add(this, [this](const IMenuSection& section) {
            caption->SetText(fmt::format("[{}]", NameOf(section.Identifier())));
        });
        UIFacade::Rebuild(tree);
        UIFacade::Navigate(tabs.at(0).tab, UIMode::Full);
        NextTheme();
        co_return;
    }

    std::vector<WorkbenchAction> Actions() override {
        return {
            {Key::M, [] { UIFacade::SetMode(UIMode::Full); }, "Whole menu"},
            {Key::S, [] { UIFacade::Navigate(Section::SettingsMisc, UIMode::Section); }, "Settings, as from a pause"},
            {Key::I, [this] { UIInfoTextWidget::Show(infoHeader, infoBody); }, "Info box"},
            {Key::T, [this] { Start(CoverSequence()); }, "Transition cover"},
            {Key::C, [this] { NextTheme(); }, "Next theme colour"},
            {Key::E, [this] { NextEffect(); }, "Next effect"},
        };
    }

private:
    // The counter only grows and the remainder picks the entry: with three themes, counts 0, 1, 2,
    // 3 give entries 0, 1, 2, 0. Setup uses up entry 0, so the first key press shows entry 1.
    void NextTheme() { theme->SetValue(themes.at(themeCount++ % themes.size())); }

    void NextEffect() {
        const UIParticleEffect effect = effects.at(effectCount++ % effects.size());
        caption->SetText(std::string(NameOf(effect)));
        // The effects loop, so the previous one is cleared before the next starts, or they would
        // pile up. The position is the middle of the screen, (960, 540, 0) on a 1920 by 1080 one.
        UIParticleEvents::ClearAllEffects();
        UIParticleEvents::TriggerLoopingEffectAtPosition(effect, Vec3(Screen::Size() / 2.0f, 0));
    }

    Routine CoverSequence() {
        // Lives in the coroutine's frame, so it lasts through the waits and is gone once the cover
        // is hidden.
        TransitionPresenter cover;
        co_await cover.ShowSequence();
        co_await Seconds(1);
        co_await cover.HideSequence();
    }

    std::vector<TabOutline> tabs;
    Ref<Label> caption;
    std::string infoHeader;
    std::string infoBody;
    Ref<CustomColorAsset> theme;
    std::vector<Color> themes;
    std::vector<UIParticleEffect> effects;
    size_t themeCount = 0;
    size_t effectCount = 0;

    REFLECT(WorkbenchMenu, AbstractWorkbench, tabs, caption, infoHeader, infoBody, theme, themes, effects)
};

REGISTER(WorkbenchMenu)

}  // namespace Brennik::Tolvik
