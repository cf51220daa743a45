/*
 * Edits one line of text from the keyboard while the field has focus. Each focused frame,
 * `OnUpdate` first checks whether to give up focus, then lets `Edit` apply the typed characters
 * and keys, then redraws through `Show`. Changes to the text go through `SetText`, which raises
 * `Changed`. The caret counts characters, not bytes, and must stay between 0 and their number.
 */
#include "engine/canvas/text_field.h"

#include "engine/canvas/label.h"
#include "engine/core/unicode.h"

namespace Brennik::Engine {
namespace {

constexpr double RepeatDelay = 0.45;
constexpr double RepeatInterval = 0.05;
constexpr double BlinkPeriod = 1.0;

}  // namespace

REGISTER(TextField)

void TextField::SetText(const std::string& value) {
    if (value == text) return;
    text = value;
    // A shorter text would otherwise leave the caret past its end, where the next insertion or
    // erasure throws.
    caret = std::min(caret, int(Unicode::Decode(text).size()));
    Show();
    Changed(std::string(text));  // a copy, since a handler may set another
}

void TextField::SetFocused(bool value) {
    // Also keeps an unfocused field that is disabled from switching off typing for the field that
    // has it.
    if (value == focused) return;
    focused = value;
    caret = int(Unicode::Decode(text).size());
    blinkStart = Time::PreciseRealNow();
    Input::SetTyping(focused);
    Show();
}

void TextField::OnCreate() {
    PointerTarget::OnCreate();
    // So that typed angle brackets appear as they are.
    label->SetReadsTags(false);
    Show();
}

void TextField::OnUpdate() {
    if (!focused) return;
    // Comes before `Edit`, so that nothing typed in this frame still lands in the text.
    if (!Answers() || IsTappedElsewhere() || Input::WentDown(Key::Escape)) return SetFocused(false);
    Edit();
    // Needed even when the text is unchanged, for the caret's moves and its blinking.
    Show();
    if (Input::WentDown(Key::Return) || Input::WentDown(Key::KeypadEnter)) {
        // Focus goes first, so that a handler of `Submitted` can give it back.
        SetFocused(false);
        Submitted(std::string(text));
    }
}

bool TextField::IsTappedElsewhere() const {
    return std::ranges::any_of(Input::Touches(), [&](const Touch& touch) {
        // Only a new touch counts; a finger that came down inside may wander out.
        return touch.phase == TouchPhase::Began && !GetBox().ScreenRect().Contains(touch.position);
    });
}

bool TextField::Strikes(Key key) {
    const double now = Time::PreciseRealNow();
    if (!Input::WentDown(key) && !(Input::IsHeld(key) && now >= nextRepeat)) return false;
    // A key pressed at 10.00 strikes again from 10.45 and then every 0.05 seconds, at most once a
    // frame. All keys share this time, so pressing another one delays the repeat of a key already
    // held.
    nextRepeat = now + (Input::WentDown(key) ? RepeatDelay : RepeatInterval);
    blinkStart = now;
    return true;
}

void TextField::Edit() {
    std::u32string characters = Unicode::Decode(text);
    for (const char32_t typed : Unicode::Decode(Input::TypedText())) {
        // Drops control characters such as tab and line break. A full field ignores further
        // typing.
        if (typed >= U' ' && int(characters.size()) < limit) characters.insert(caret++, 1, typed);
        blinkStart = Time::PreciseRealNow();
    }
    if (Strikes(Key::Backspace) && caret > 0) characters.erase(--caret, 1);
    // With the caret at the end this erases nothing, which the string allows at exactly its
    // length.
    if (Strikes(Key::Delete)) characters.erase(caret, 1);
    if (Strikes(Key::Left)) caret = std::max(caret - 1, 0);
    if (Strikes(Key::Right)) caret = std::min(caret + 1, int(characters.size()));
    if (Strikes(Key::Home)) caret = 0;
    if (Strikes(Key::End)) caret = int(characters.size());
    SetText(Unicode::Encode(characters));
}

void TextField::Show() {
    if (!label) return;
    // Lit in the first half of each period, counted from the last keystroke, so the caret is
    // visible while one types.
    const bool lit = focused && std::fmod(Time::PreciseRealNow() - blinkStart, BlinkPeriod) < BlinkPeriod / 2;
    const std::optional<int> shownCaret = lit ? std::optional(caret) : std::nullopt;
    label->SetText(text);
    if (!placeholder) return label->SetCaret(shownCaret);

    // While it is empty the caret stands at the start of the placeholder, not in the middle of its words.
    placeholder->SetActive(text.empty());
    const Ref<Label> words = placeholder->GetComponent<Label>();
    label->SetCaret(text.empty() && words ? std::nullopt : shownCaret);
    if (words) words->SetCaret(text.empty() ? shownCaret : std::nullopt);
}

}  // namespace Brennik::Engine
