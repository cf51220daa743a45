#pragma once

#include "engine/canvas/label.h"
#include "ui/dialogue/speech/continue_hint.h"
#include "ui/views/fading_widget.h"

namespace Brennik::Tolvik {

/// The box of information that any screen can open, and any press closes.
class UIInfoTextWidget final : public FadingWidget {
public:
    /// Dropped while the box is open.
    static void Show(const std::string& header, const std::string& body) { OnShowEvent(header, body); }

    void OnWidgetEnable() override;
    void OnWidgetDisable() override;

    void SetHeader(std::string text) { header->SetText(std::move(text)); }
    void SetBody(std::string text) { body->SetText(std::move(text)); }

private:
    void OnShow(const std::string& headerText, const std::string& bodyText);
    Routine ShowSequence();

    static inline Event<const std::string&, const std::string&> OnShowEvent;

    Ref<Label> header;
    Ref<Label> body;
    Ref<ContinueHint> hint;
    RoutineHandle sequence;

    REFLECT(UIInfoTextWidget, FadingWidget, header, body, hint)
};

}  // namespace Brennik::Tolvik
