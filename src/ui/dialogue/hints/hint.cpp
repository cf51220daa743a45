#include "ui/dialogue/hints/hint.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/group.h"
#include "engine/canvas/label.h"
#include "engine/device/window.h"
#include "engine/motion/tween.h"
#include "engine/render/camera.h"
#include "framework/routines/value_sequence.h"

namespace Brennik::Tolvik {

REGISTER(HintPopup)
REGISTER(HintWithArrow)
REGISTER(HintPool)

namespace {
constexpr float FadeTime = 0.25f;
constexpr float EntranceTilt = 2;  // degrees
constexpr float EntranceTime = 0.5f;
constexpr float PopupRise = 350;
constexpr float PopupPunch = 0.25f;
constexpr float PopupTime = 1;
constexpr float BobStep = 0.1f;  // a frame
}  // namespace

void HintHandle::SetMessage(const std::string& message) const {
    if (hint) hint->SetMessage(message);
}

void HintHandle::Hide() const {
    if (hint) hint->Hide();
}

void AbstractHint::OnCreate() {
    containerOriginPosition = container->LocalPosition();
    canvasGroup = container->GetComponent<Group>();
}

HintHandle AbstractHint::Show(Request request) {
    Owner()->SetActive(true);
    const HintHandle handle({this, showing.emplace().GetLife()});
    SetMessage(request.message);
    PunchRotation(container, {0, 0, EntranceTilt}, EntranceTime).InRealTime();
    Start(Fade(0, 1, FadeTime));
    if (request.autoHideTime > 0) Start(AutoHide(request.autoHideTime));
    OnShow();
    if (request.target) {
        Start(Follow(std::move(request)));
    } else {
        Owner()->SetPosition({Vec2(request.offset), 0});
    }
    return handle;
}

void AbstractHint::Hide() {
    if (!IsVisible()) return;
    KillTweens(container);
    container->SetLocalPosition(containerOriginPosition);
    Owner()->SetActive(false);
    if (pool) pool->Return(this);
}

void AbstractHint::SetMessage(const std::string& message) { textField->SetText(message); }

void AbstractHint::SetPool(Ref<HintPool> value) { pool = value; }

Routine AbstractHint::Fade(float from, float to, float duration, float delay) {
    if (delay > 0) co_await Seconds(delay);
    co_await FloatSequence().Run(from, to, duration, [this](float alpha) { canvasGroup->SetAlpha(alpha); });
}

Routine AbstractHint::Follow(Request request) {
    const bool projects = request.space == TargetSpace::World;
    while (request.target && (!projects || request.referenceCamera)) {
        const Vec3 point = request.target->Position() + request.offset * Canvas::ScaleFactor();
        Owner()->SetPosition({Vec2(projects ? request.referenceCamera->WorldToScreen(point) : point), 0});
        co_await NextFrame();
    }
    Hide();
}

Routine AbstractHint::AutoHide(float seconds) {
    co_await Seconds(seconds);
    Hide();
}

void HintPopup::OnShow() {
    TweenLocalY(container, PopupRise * Canvas::ScaleFactor(), PopupTime);
    PunchScale(container, Vec3(PopupPunch), PopupTime);
    Start(Fade(1, 0, FadeTime, PopupTime - FadeTime));
}

Routine HintWithArrow::Bob() {
    const float phase = Random::Value() * Pi / 2;
    while (true) {
        co_await EndOfFrame();
        const float step = BobStep * std::sin(2 * (Time::RealNow() + phase));
        container->SetLocalPosition(container->LocalPosition() + Axis::Up * step * Canvas::ScaleFactor());
    }
}

void HintWithArrow::OnLateUpdate() {
    if (!slidingBubble) return;
    // The bubble hangs at its arrow by a corner. Sliding ends when the arrow is as near to the opposite one.
    const float inset = Box::Of(*container).Width() / 2;
    const float width = slidingBubble->Width();
    const float arrow = Owner()->Position().x / Canvas::ScaleFactor();
    const float screenWidth = Screen::Size().x / Canvas::ScaleFactor();

    const float restLeft = Lerp(-inset, inset - width, slidingBubble->Pivot().x);
    float left = std::max(std::min(restLeft, screenWidth - screenMargin - width - arrow), screenMargin - arrow);
    left = std::min(std::max(left, inset - width), -inset);
    slidingBubble->SetPosition({left - restLeft, slidingBubble->Position().y});
}

}  // namespace Brennik::Tolvik
