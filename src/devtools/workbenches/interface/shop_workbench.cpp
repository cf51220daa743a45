/*
 * Setup builds a shop service over a stub of the player's progress, registers it with the locator
 * and configures it before the service is initialized. The keys change the section, the filters or
 * the sorting, and each such change rebuilds a text list of products. The debug panel only draws
 * that stored text, so a change in the shop shows there after the next rebuild. Two more keys open
 * the shop's own prompts.
 */
#include "common/tuning_records.h"
#include "devtools/workbenches/workbench.h"
#include "engine/device/window.h"
#include "engine/gui/gui.h"
#include "menus/shop/shop.h"
#include "menus/shop/shop_shortcut.h"
#include "progression/player_progress_stub.h"

namespace Brennik::Tolvik {

/// Runs the shop alone over made-up progress, and lists what it offers.
class WorkbenchShop final : public AbstractWorkbench {
public:
    Routine Setup() override {
        shortcut = std::make_unique<ShopShortcutPresenter>();
        shop = std::make_unique<ShopService>(&progress);
        // The locator is given a plain pointer, while this workbench keeps the ownership.
        ShopLocator::SetService(shop.get());
        shop->ApplyConfig(config);
        shop->SetCollectionSorting(ShopSorting::Default);
        shop->SetGroupFilters(ShopGroupFilters::Default());
        shortcut->SetState(ShopShortcutState::Static);
        shortcut->SetCoins(0);
        // Comes after the configuration, sorting and filters, as the list is read through them. It
        // does not wait for Initialize; Space lists the products again afterwards.
        RefreshProducts();
        co_await shop->Initialize();
    }

    std::vector<WorkbenchAction> Actions() override {
        return {
            {Key::Escape, [this] { debugUI = !debugUI; }, "Toggle Debug UI"},
            {Key::Space, [this] { RefreshProducts(); }, "Refresh"},
            {Key::Alpha0, [this] { ChangeSection(ShopSection::None); }, "All products"},
            {Key::Alpha1, [this] { ChangeSection(ShopSection::Coins); }, "Section: Coins"},
            {Key::Alpha7, [this] { ChangeFilter(ShopGroupFilters::All()); }, "Filter: All"},
            {Key::Alpha8, [this] { ChangeFilter(ShopGroupFilters::Default()); }, "Filter: Default"},
            {Key::Up, [this] { ChangeSorting(ShopSorting::Default); }, "Sorting: Default"},
            {Key::Left, [this] { ChangeSorting(ShopSorting::A); }, "Sorting: A"},
            {Key::Right, [this] { ChangeSorting(ShopSorting::B); }, "Sorting: B"},
            {Key::Down, [this] { ChangeSorting(ShopSorting::C); }, "Sorting: C"},
            {Key::C, [this] { shop->Prompt(ShopSection::Coins, [](ShopActions) {}); }, "UI Coins"},
            {Key::O, [this] { Start(shop->PromptOfferSequence(OfferEntrance::AppStart)); }, "Prompt Offer"},
        };
    }

private:
    void OnGUIWorkbench() override {
        if (!debugUI) return;
        // A margin of a fifth of the width and a twentieth of the height: on a 1000 by 800 screen
        // the area runs from (200, 40) to (800, 760).
        const Vec2 margin = Screen::Size() * Vec2(0.2f, 0.05f);
        // Kept in a named local, as is the scroll view, so that both live until the function ends,
        // around the panels drawn inside them.
        const Gui::Group area = Gui::Area({margin, Screen::Size() - margin});
        Gui::Panel(fmt::format("Section: {}, Sorting: {}", currentSection, shop->Sorting()));
        const Gui::Group scroll = Gui::ScrollView();
        Gui::Panel(productLog, {.align = Gui::Align::Left});
    }

    // Starts from an empty text, so repeated calls replace the list instead of adding to it. Coin
    // products get a colour of their own.
    void RefreshProducts() {
        productLog.clear();
        for (const Ref<ShopProduct>& product : shop->GetAvailableProductsBySection(currentSection)) {
            const char* color = product->Section() == ShopSection::Coins ? "ffe495" : "FFFFFF";
            productLog += fmt::format("<color=#{}>{}</color> {}\n", color, product->Identifier(), product->Layout());
        }
    }

    void ChangeSection(ShopSection section) {
        // The section is kept here and passed along with each query, whereas filters and sorting
        // are stored in the service.
        currentSection = section;
        RefreshProducts();
    }

    void ChangeFilter(std::vector<std::string> filters) {
        shop->SetGroupFilters(std::move(filters));
        RefreshProducts();
    }

    void ChangeSorting(ShopSorting sorting) {
        shop->SetCollectionSorting(sorting);
        RefreshProducts();
    }

    Ref<ShopConfig> config;

    // Declared before the shop, and so destroyed after it: the service is built with this object's
    // address.
    PlayerProgressStub progress{10, 10, 100};
    std::unique_ptr<ShopShortcutPresenter> shortcut;
    std::unique_ptr<ShopService> shop;
    bool debugUI = false;
    std::string productLog;
    ShopSection currentSection = ShopSection::None;

    REFLECT(WorkbenchShop, AbstractWorkbench, config)
};

REGISTER(WorkbenchShop)

}  // namespace Brennik::Tolvik
