/*
 * Draws a panel over the right half of the screen that lists offer rules, with their conditions
 * coloured by whether they pass, and the time to the next offer. It needs its resource and rules
 * set first and draws nothing until then. The rule text is a snapshot made on request, while the
 * time is worked out on each pass.
 */
#include "devtools/overlays/offer_debug.h"

#include "common/dynamic_content.h"
#include "engine/device/window.h"
#include "engine/gui/gui.h"
#include "platform/localization/formatting_utils.h"

namespace Brennik::Tolvik {

REGISTER(DebugOOD)

namespace {

constexpr Color PanelColor{0, 0, 0, 0.75f};

std::string Sized(std::string_view text) { return SizeModifier::Text(text, 32); }

}  // namespace

// Takes thousandths of the screen's height: 32 on a height of 1000 is 32 pixels, on 2000 it is 64.
float SizeModifier::Size(float size) { return Screen::Size().y * size / 1000; }

std::string SizeModifier::Text(std::string_view text, float size) {
    return fmt::format("<size={0}>{1}</size>", Size(size), text);
}

void DebugOOD::Initialize(SpecialOfferResource offerResource, std::vector<SpecialOfferRule> offerRules) {
    resource = offerResource;
    rules = std::move(offerRules);
    Scenes::KeepAlive(Owner());
}

// Reads the resource unchecked, so it must be set before this is called.
void DebugOOD::RefreshRuleLog() {
    ruleText.clear();
    for (const SpecialOfferRule& rule : rules) {
        ruleText += Sized(rule.name) + '\n';
        for (const SpecialOfferCondition& condition : rule.Conditions) {
            const char* color = condition.Passes(*resource) ? "white" : "grey";
            ruleText += Sized(fmt::format("\t<color={}>{}</color>", color, condition.description)) + '\n';
        }
        ruleText += '\n';
    }
}

void DebugOOD::OnGui() {
    if (!resource) return;
    const Vec2 screen = Screen::Size();
    const Gui::Group area = Gui::Area({{screen.x / 2, 0}, screen}, {.background = isOpen ? PanelColor : Color::Clear});
    {
        const Gui::Group row = Gui::Row();
        Gui::FlexibleSpace();
        if (Gui::Button(Sized("[OOD]"), {.width = 128, .height = 64})) isOpen = !isOpen;
    }
    // The button above is drawn in either state, so a closed panel can be opened again.
    if (!isOpen) return;

    if (Gui::Button(Sized("Refresh"))) RefreshRuleLog();
    // The interval comes in minutes and is turned into ticks to match the stored time.
    const int64_t due = resource->lastOfferTime + DynamicContent::ShopOfferTimeInMinutes() * WallClock::TicksPerMinute;
    const Gui::Group scroll = Gui::ScrollView();
    Gui::Label(Sized("Next offer: " + FormattingUtils::TimeLeft(due)) + '\n' + ruleText);
}

}  // namespace Brennik::Tolvik
