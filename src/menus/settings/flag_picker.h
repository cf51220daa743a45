#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/template.h"
#include "ui/style/sprite_library.h"
#include "ui/views/fading_widget.h"

namespace Brennik::Tolvik {

/// One country's button in the flag picker.
class FlagWidget final : public AbstractUIWidget {
public:
    void SetFlag(Ref<Sprite> flag, const std::string& countryCode, std::function<void()> onFlagChosen);

private:
    Ref<Button> button;
    Ref<Image> image;
    Ref<Label> fieldCode;

    REFLECT(FlagWidget, AbstractUIWidget, button, image, fieldCode)
};

/// The flags of all countries, to pick one from. Its buttons are made when it first opens.
class FlagPickerWidget final : public FadingWidget {
public:
    const std::string& Country() const { return country; }
    void SetCountry(std::string code);
    /// A random one for a country that has none.
    Ref<Sprite> Flag() const { return flag; }

    Routine ShowSequence();
    Routine HideSequence();

    /// After the country has been set.
    Event<> OnFlagClicked;

private:
    void OnWidgetCreated() override;
    void CreateFlags();

    Ref<Object> content;
    Template flagWidgetTemplate;
    Ref<SpriteResourceLibraryAsset> flagLibrary;

    std::optional<VisibilityGroup> contentVisibilityGroup;
    bool hasFlags = false;
    std::string country;
    Ref<Sprite> flag;

    REFLECT(FlagPickerWidget, FadingWidget, content, flagWidgetTemplate, flagLibrary)
};

}  // namespace Brennik::Tolvik
