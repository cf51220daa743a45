#pragma once

#include <string>

#include "engine/canvas/pointers.h"
#include "engine/device/input.h"

namespace Brennik::Engine {

class Label;

/// One line that the player types. A tap gives it the keyboard; Return, Escape or a tap elsewhere takes it away.
class TextField : public PointerTarget {
public:
    /// Raised only when the text differs, whoever changed it.
    Event<const std::string&> Changed;
    /// Return was pressed.
    Event<const std::string&> Submitted;

    const std::string& Text() const { return text; }
    void SetText(const std::string& value);
    void SetLimit(int characters) { limit = characters; }
    bool IsFocused() const { return focused; }
    void SetFocused(bool value);

    bool IsPressable() const override { return true; }
    void OnClick() override { SetFocused(true); }
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override { SetFocused(false); }

private:
    bool IsTappedElsewhere() const;
    /// True when the key goes down, and again and again while it is held.
    bool Strikes(Key key);
    void Edit();
    void Show();

    Ref<Label> label;
    Ref<Object> placeholder;  // active while it is empty, so that it says what to type beside the caret
    int limit = 64;           // characters

    std::string text;
    bool focused = false;
    int caret = 0;
    double blinkStart = 0;
    double nextRepeat = 0;

    REFLECT(TextField, PointerTarget, label, placeholder, limit)
};

}  // namespace Brennik::Engine
