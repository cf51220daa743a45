/*
 * Fades a picker of country flags in and out and keeps the country that was picked. A press on a
 * flag runs SetCountry before it raises OnFlagClicked, so listeners read the new country and flag.
 * The picker doesn't close itself; whoever listens has to run HideSequence.
 */
#include "menus/settings/flag_picker.h"

namespace Brennik::Tolvik {

namespace {
constexpr float FadeDuration = 0.1f;
constexpr size_t StatelessFlags = 2;  // the library's first entries: no country, and a bot
}  // namespace

void FlagWidget::SetFlag(Ref<Sprite> flag, const std::string& countryCode, std::function<void()> onFlagChosen) {
    image->SetSprite(flag);
    fieldCode->SetText(countryCode);
    button->Clicked.Add(this, std::move(onFlagChosen));
}

void FlagPickerWidget::OnWidgetCreated() {
    FadingWidget::OnWidgetCreated();
    contentVisibilityGroup.emplace(content);
}

void FlagPickerWidget::SetCountry(std::string code) {
    country = std::move(code);
    flag = flagLibrary->Get(country);
    // Only the picture is random for an unknown code; Country still returns the code as given.
    if (!flag) flag = flagLibrary->Random();
}

Routine FlagPickerWidget::ShowSequence() {
    if (!std::exchange(hasFlags, true)) CreateFlags();
    co_await visibilityGroup->AnimateIn(FadeDuration);
    co_await contentVisibilityGroup->AnimateIn(FadeDuration);
}

Routine FlagPickerWidget::HideSequence() {
    co_await contentVisibilityGroup->AnimateOut(FadeDuration);
    co_await NextFrame();
    co_await visibilityGroup->AnimateOut(FadeDuration);
}

void FlagPickerWidget::CreateFlags() {
    for (size_t i = StatelessFlags; i < flagLibrary->Keys().size(); ++i) {
        const std::string& code = flagLibrary->Keys()[i];
        // The callback keeps its own copy of code, because it runs long after this loop has ended.
        Instantiate<FlagWidget>(flagWidgetTemplate, content)->SetFlag(flagLibrary->Values()[i], code, [this, code] {
            SetCountry(code);
            OnFlagClicked();
        });
    }
}

REGISTER(FlagWidget)
REGISTER(FlagPickerWidget)

}  // namespace Brennik::Tolvik
