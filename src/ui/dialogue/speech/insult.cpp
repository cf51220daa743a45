/*
 * Lays out a speech bubble and animates its typing, holding and leaving. `SetMessage` measures the
 * whole text up front, so `Height` and the final background size are known before a letter shows.
 * `Sequence` runs `Print`, waits until `Hide` clears the stay flag, then runs `DriftAway`.
 * Vertical movement goes into the inherited `pixelOffset`, which the base class adds when it
 * positions the item.
 */
#include "ui/dialogue/speech/insult.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/core/unicode.h"
#include "platform/audio/game_audio.h"

namespace Brennik::Tolvik {

REGISTER(Insult)
REGISTER(InsultPool)

namespace {
constexpr float BackgroundAlpha = 0.25f;
constexpr float FloatingStrength = 0.1f;  // pixels a frame
constexpr float CharactersPerSecond = 200;
constexpr float Tilt = 1;           // degrees
constexpr float ExitTurn = 0.025f;  // degrees a frame
constexpr float ExitTime = 0.5f;
constexpr float FadeTime = 0.25f;
constexpr float StackGap = 16;  // between a bubble and the newer one below it
}  // namespace

void Insult::SetMessage(const std::string& message) {
    textField->SetText(Unicode::ToUpper(message));
    Box& words = textField->GetBox();
    // A text 2000 wide is capped at 1200 and wraps; if its widest line then measures 1130.4, the
    // words get 1131 and the background 1161, with 15 on either side.
    const float width = std::min(textField->PreferredWidth(), maxTextWidth);
    words.SetSize({width, textField->PreferredHeight(width)});
    words.SetWidth(std::ceil(textField->Measure().Size().x));  // wrapped lines leave some of the room
    words.SetPosition({backgroundOffset.x, 0});
    backgroundSize = words.Size() + 2.0f * backgroundOffset;
}

void Insult::SetColor(Color color) { tint->SetColor(color.WithAlpha(BackgroundAlpha)); }

void Insult::SetSide(Side value) {
    side = value;
    const float nearEnd = side == Side::Right ? 0 : 1;
    // The pivot pins the edge next to the speaker, so the background grows away from them as
    // `Print` widens it.
    background->SetPivot({nearEnd, background->Pivot().y});
    background->Owner()->SetLocalRotation(AngleAxis(Tilt * float(side), Axis::Forward));
    tail->SetAnchor(Anchor::At({nearEnd, 0}));
    tail->Owner()->SetLocalScale({float(side), 1, 1});
    SetTextAlignment(side == Side::Right ? Align::Left : Align::Right);
}

void Insult::MoveUp(float pixels) {
    pixelOffset.y += pixels;
    tail->Owner()->SetActive(false);
}

float Insult::Height() const { return (backgroundSize.y + StackGap) * Canvas::ScaleFactor(); }

float Insult::CalculateSubtitleDuration(int characters, int words) {
    constexpr float OneWord = 1.34f;
    // Twenty characters in several words give about 1.76 seconds; from 35 on, the cap of 3 holds.
    return std::clamp(words == 1 ? OneWord : float(characters) / 38 * 2.5f * OneWord, 1.0f, 3.0f);
}

Vec2 Insult::Reach() {
    const float width = background->Width() * Canvas::ScaleFactor();
    return side == Side::Right ? Vec2(0, width) : Vec2(width, 0);
}

// The tail stays by the speaker, as far as the bubble's lower edge reaches.
void Insult::OnPushed(float distance) {
    const float room = std::max(background->Width() - tail->Width() - backgroundOffset.x, 0.0f);
    // A right-hand bubble pushed 90 pixels left at a scale factor of 1.5 slides its tail 60 units
    // to the right, if there is room.
    const float slide = std::clamp(-distance * float(side) / Canvas::ScaleFactor(), 0.0f, room);
    tail->SetPosition({slide * float(side), tail->Position().y});
}

Routine Insult::Sequence() {
    // Brings back a tail hidden in an earlier loan, unless this bubble was already moved up before
    // it showed.
    tail->Owner()->SetActive(pixelOffset.y == 0);
    GameAudio::InfoExplain(Target()->GetTransform(), GameAudioKeys::Character::VOLength::Short);
    Start(Target()->CelebrateSpeech());
    co_await Print();
    while (StayOnScreen()) {
        pixelOffset.y += std::sin(Time::RealNow()) * FloatingStrength;
        co_await NextFrame();
    }
    co_await DriftAway();
}

Routine Insult::Print() {
    const int length = textField->CharacterCount();
    // Fixed before typing starts, so typing counts towards the duration: 100 characters take about
    // 0.5 of their 3 seconds, and the wait below covers the rest.
    const float end = Time::Now() + CalculateSubtitleDuration(length, textField->WordCount());
    for (float shown = 0; shown < float(length);) {
        shown = std::min(shown + Time::Delta() * CharactersPerSecond, float(length));
        textField->SetVisibleCharacters(int(shown));
        background->SetSize({Lerp(2 * backgroundOffset.x, backgroundSize.x, shown / float(length)), backgroundSize.y});
        co_await NextFrame();
    }
    if (end > Time::Now()) co_await Seconds(end - Time::Now());
}

Routine Insult::DriftAway() {
    const Ref<Object> bubble = background->Owner();
    for (float elapsed = 0; elapsed < ExitTime;) {
        elapsed += Time::Delta();
        canvasGroup->SetAlpha(1 - elapsed / FadeTime);
        pixelOffset.y += 1;
        // The turns add up on the object until `SetSide` sets an absolute tilt again.
        bubble->SetLocalRotation(bubble->LocalRotation() * AngleAxis(ExitTurn * float(side), Axis::Forward));
        co_await NextFrame();
    }
}

}  // namespace Brennik::Tolvik
