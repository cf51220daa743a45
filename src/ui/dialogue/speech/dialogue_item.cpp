/*
 * Carries one loan of a pooled text item from preparation to return. `Prepare` stores the
 * placement and callback and gives out a handle bound to the loan; `Show` or `ShowWithDelay` then
 * starts a routine that runs the subclass's `Sequence`, while late updates keep the item at its
 * target. A finished sequence, a forced stop, a cancelled delay and a lost target all meet in
 * `End`, which resets the state, empties the handles, returns the item and calls back.
 */
#include "ui/dialogue/speech/dialogue_item.h"

#include "engine/canvas/group.h"
#include "engine/canvas/label.h"
#include "engine/device/window.h"
#include "engine/render/camera.h"

namespace Brennik::Tolvik {

namespace {

constexpr float SafeMargin = 0.2f;  // of the screen's height: left, right and at the top

/// The nearest point at which something of that reach is inside the safe rectangle.
Vec2 GetPointOnScreen(Vec2 point, Vec2 reach) {
    // On a 1920 by 1080 screen the margin is 216, so a reach of {0, 500} keeps x within 216 to
    // 1204 and y within 0 to 864.
    const float margin = std::floor(SafeMargin * Screen::Size().y);
    const Vec2 max = Screen::Size() - margin - Vec2(reach[1], 0);
    // The lower bound is applied last, so an item too wide for the rectangle keeps to the left
    // margin.
    return glm::max(Vec2(margin + reach[0], 0), glm::min(point, max));
}

}  // namespace

bool DialogueHandle::IsVisible() const { return item && item->IsVisible(); }

bool DialogueHandle::StayOnScreen() const { return item && item->StayOnScreen(); }

bool DialogueHandle::Delayed() const { return item && item->Delayed(); }

void DialogueHandle::Hide() const {
    if (item) item->Hide();
}

void DialogueHandle::ForceStop() const {
    if (item) item->ForceStop();
}

void DialogueHandle::CancelDelayed() const {
    if (item) item->CancelDelayed();
}

void DialogueHandle::MoveUp(float pixels) const {
    if (item) item->MoveUp(pixels);
}

float DialogueHandle::Height() const { return item ? item->Height() : 0; }

void DialogueHandle::SetOffset(Vec3 offset) const {
    if (item) item->SetOffset(offset);
}

void DialogueHandle::SetTextAlignment(Align alignment) const {
    if (item) item->SetTextAlignment(alignment);
}

void AbstractDialogueItem::OnCreate() {
    canvasGroup = GetComponent<Group>();
    canvasGroup->SetAlpha(0);
}

DialogueHandle AbstractDialogueItem::Prepare(Placement where, DialogueCallback whenGone) {
    placement = where;
    // Remembered now, so that an empty reference later means a target or camera that died, not one
    // that was never given.
    follows = bool(where.target);
    convert3Dto2D = bool(where.referenceCamera);
    callback = std::move(whenGone);
    return DialogueHandle({this, loan.emplace().GetLife()});
}

void AbstractDialogueItem::Show() {
    StopAllRoutines();
    Start(ShowSequence());
}

void AbstractDialogueItem::ShowWithDelay(float delay) {
    delayed = true;
    Start(DelayedShow(delay));
}

void AbstractDialogueItem::ForceStop() {
    if (isVisible) End();
}

void AbstractDialogueItem::CancelDelayed() {
    if (!delayed) return;
    // Dropped before `End`, which would otherwise call it; the item still goes back to the pool.
    callback = {};
    End();
}

void AbstractDialogueItem::SetTextAlignment(Align alignment) { textField->SetAlign(alignment); }

Routine AbstractDialogueItem::DelayedShow(float delay) {
    co_await Seconds(delay);
    delayed = false;
    co_await ShowSequence();
}

Routine AbstractDialogueItem::ShowSequence() {
    // The target may have died during the delay. The item then never appears, but `End` still
    // returns it and calls back.
    if (!HasLostTarget()) {
        isVisible = true;
        canvasGroup->SetAlpha(1);
        UpdatePosition();
        co_await Sequence();
    }
    End();
}

bool AbstractDialogueItem::HasLostTarget() const {
    return (follows && !placement.target) || (convert3Dto2D && !placement.referenceCamera);
}

void AbstractDialogueItem::UpdatePosition() {
    if (!isVisible || !follows) return;
    if (HasLostTarget()) return End();
    Vec3 point = placement.target->GetTransform()->Position() + placement.offset;
    if (convert3Dto2D) point = placement.referenceCamera->WorldToScreen(point);
    Vec2 onScreen = GetPointOnScreen(Vec2(point), Reach());
    // Low enough for the top of the whole stack, so that a speaker high on a wide screen keeps every bubble in view.
    const float stackTop = pixelOffset.y + Height() + roomAbove;
    // With a height of 1080 and a stack top of 300, y is at most 780. A stack taller than the
    // screen rests at 0.
    onScreen.y = std::max(std::min(onScreen.y, Screen::Size().y - stackTop), 0.0f);
    Owner()->SetPosition({onScreen + pixelOffset, 0});
    OnPushed(onScreen.x - point.x);
}

void AbstractDialogueItem::End() {
    StopAllRoutines();
    isVisible = delayed = stayOnScreen = false;
    pixelOffset = Vec2(0);
    roomAbove = 0;
    canvasGroup->SetAlpha(0);
    loan.reset();
    // The callback comes last, because it may borrow this very item again.
    const DialogueCallback whenGone = std::exchange(callback, {});
    if (returnToPool) returnToPool();
    // Uses the local copy, since a loan begun inside the action puts its own callback in the
    // member.
    if (whenGone.receiver && whenGone.action) whenGone.action();
}

}  // namespace Brennik::Tolvik
