/*
 * Shows, moves and ends pooled hints. Show wakes the object, gives it a new `showing` and starts
 * the routines that fade, follow and time out. While there is a target, Follow places the object
 * each frame, and OnLateUpdate then lets Fit arrange the bubble and hides it by alpha if either
 * finds it out of sight. Hide deactivates the object, which clears `showing` through OnDisable.
 */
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
    pointInSight = inSight = true;
    // Each showing gets a new life, so a handle from an earlier one can't reach this hint after
    // the pool has lent it out again.
    const HintHandle handle({this, showing.emplace().GetLife()});
    SetMessage(request.message);
    PunchRotation(container, {0, 0, EntranceTilt}, EntranceTime).InRealTime();
    Start(Fade(0, 1, FadeTime));
    if (request.autoHideTime > 0) Start(AutoHide(request.autoHideTime));
    OnShow();
    // The request is moved from here, so its message and autoHideTime have to be read before.
    if (request.target) {
        Start(Follow(std::move(request)));
    } else {
        Owner()->SetPosition({Vec2(request.offset), 0});
    }
    return handle;
}

void AbstractHint::Hide() {
    // A second call stops here, which keeps the hint from going back to the pool twice.
    if (!IsVisible()) return;
    KillTweens(container);
    // Bobbing and rising shift the container, and the next showing would start from wherever they
    // left it.
    container->SetLocalPosition(containerOriginPosition);
    Owner()->SetActive(false);
    if (pool) pool->Return(this);
}

void AbstractHint::SetMessage(const std::string& message) { textField->SetText(message); }

void AbstractHint::SetPool(Ref<HintPool> value) { pool = value; }

Routine AbstractHint::Fade(float from, float to, float duration, float delay) {
    if (delay > 0) co_await Seconds(delay);
    co_await FloatSequence().Run(from, to, duration, [this](float alpha) { SetOpacity(alpha); });
}

void AbstractHint::SetOpacity(float value) {
    // The fade's own value is kept apart from the alpha, so a hint that comes back into sight
    // resumes at the right opacity.
    opacity = value;
    canvasGroup->SetAlpha(inSight ? opacity : 0);
}

void AbstractHint::OnLateUpdate() {
    if (!IsVisible()) return;
    // Fit stands first so that the bubble is laid out even while its point is out of sight.
    inSight = Fit() && pointInSight;
    SetOpacity(opacity);
}

Routine AbstractHint::Follow(Request request) {
    const bool projects = request.space == TargetSpace::World;
    // Only a world target needs the camera. Losing the target, or a camera that is needed, ends
    // the showing.
    while (request.target && (!projects || request.referenceCamera)) {
        const Vec3 point = request.target->Position() + request.offset * Canvas::ScaleFactor();
        const Vec2 at(projects ? request.referenceCamera->WorldToScreen(point) : point);
        Owner()->SetPosition({at, 0});
        // A bubble pointing at a tile that has scrolled out of its window, or at the screen's edge, would only mislead.
        pointInSight = Screen::SafeArea().Contains(at) && (projects || Mask::Reveals(*request.target, at));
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
    // Waiting 1 - 0.25 = 0.75 s lets the fade end together with the rise and the punch, at normal
    // game speed.
    Start(Fade(1, 0, FadeTime, PopupTime - FadeTime));
}

Routine HintWithArrow::Bob() {
    // The random phase keeps hints that show together from bobbing in step.
    const float phase = Random::Value() * Pi / 2;
    while (true) {
        co_await EndOfFrame();
        const float step = BobStep * std::sin(2 * (Time::RealNow() + phase));
        container->SetLocalPosition(container->LocalPosition() + Axis::Up * step * Canvas::ScaleFactor());
    }
}

void HintWithArrow::OnCreate() {
    AbstractHint::OnCreate();
    // Read before Narrow first overwrites the maximum width, since this is the limit it widens
    // back to.
    if (narrowingBubble) designedWidth = narrowingBubble->MaxWidth();
}

bool HintWithArrow::Fit() {
    if (slidingBubble) return Slide();
    if (narrowingBubble) return Narrow();
    return true;
}

bool HintWithArrow::Slide() {
    // The bubble hangs at its arrow by a corner. Sliding ends when the arrow is as near to the opposite one.
    const float scale = Canvas::ScaleFactor();
    const float inset = Box::Of(*container).Width() / 2;
    const float width = slidingBubble->Width();
    const float arrow = Owner()->Position().x / scale;
    const Rect safe = Screen::SafeArea();
    const float safeLeft = safe.min.x / scale - arrow;  // relative to the arrow
    const float safeRight = safe.max.x / scale - arrow;

    const float restLeft = Lerp(-inset, inset - width, slidingBubble->Pivot().x);
    // With inset 40, width 400, pivot 0 and the safe edge 150 right of the arrow, rest is -40 and
    // the bubble slides to 150 - 24 - 400 = -274. If both margins can't be kept, the left one
    // wins.
    float left = std::max(std::min(restLeft, safeRight - screenMargin - width), safeLeft + screenMargin);
    // Keeps the bubble reaching at least `inset` past the arrow on both sides, even at the cost of
    // a margin: -360 to -40 in that example.
    left = std::min(std::max(left, inset - width), -inset);
    slidingBubble->SetPosition({left - restLeft, slidingBubble->Position().y});
    // Tested without the margin, so a bubble that has used it up still shows.
    return left >= safeLeft && left + width <= safeRight;
}

bool HintWithArrow::Narrow() {
    // Its pivot stays where it is, whatever its width; the sides grow from it by their shares.
    const float scale = Canvas::ScaleFactor();
    const Rect rect = narrowingBubble->ScreenRect();
    const float pivot = narrowingBubble->Pivot().x;
    const float at = Lerp(rect.min.x, rect.max.x, pivot) / scale;
    const float left = Screen::SafeArea().min.x / scale + screenMargin;
    const float right = Screen::SafeArea().max.x / scale - screenMargin;
    float room = std::numeric_limits<float>::max();
    // A pivot of 0 or 1 has no share on one side, so that side sets no limit and isn't divided by.
    // With pivot 0 at 600 and `right` at 976, room is 376.
    if (pivot > 0) room = std::min(room, (at - left) / pivot);
    if (pivot < 1) room = std::min(room, (right - at) / (1 - pivot));
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. A room of 276 gives the default 320 and returns false.
    narrowingBubble->SetMaxWidth(std::clamp(room, narrowestBubble, std::max(designedWidth, narrowestBubble)));
    return room >= narrowestBubble;
}

}  // namespace Brennik::Tolvik
