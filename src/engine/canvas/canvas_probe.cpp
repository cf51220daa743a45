// Tells playtests what a person could read and press on the canvases.

#include <optional>

#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/canvas/pointers.h"
#include "engine/canvas/visible_tree.h"
#include "engine/core/probe.h"
#include "engine/core/strings.h"
#include "engine/device/window.h"

namespace Brennik::Engine {
namespace {

using Item = VisibleTree::Item;

constexpr float FaintestVisible = 0.1f;
/// A graphic this opaque hides the texts behind it; so does the thinner veil behind a popup, which also blocks.
constexpr float Opaque = 0.9f;
constexpr float Veiling = 0.5f;

bool IsOnScreen(Vec2 point) { return Rect{Vec2(0), Screen::Size()}.Contains(point); }

Vec2 ToScreen(const Item& item, Vec2 local) { return Vec2(item.object->ToWorld(Vec3(local, 0))); }

// The item's inherited alpha and the graphic's own are multiplied: a blocking graphic of 0.8 in an
// item of 0.7 has 0.56 and hides what is behind it, while one that lets input through would need
// 0.9.
bool Hides(const Item& item) {
    if (!item.graphic || !item.graphic->FillsBox()) return false;
    return item.alpha * item.graphic->Alpha() >= (item.graphic->BlocksInput() ? Veiling : Opaque);
}

// Judges a text by the middle of its drawn area alone: a label whose middle is covered, masked or
// off the screen counts as unreadable, even if its ends show.
bool IsReadable(const VisibleTree& tree, size_t index, Label& label) {
    const std::vector<Item>& items = tree.Items();
    const Item& item = items[index];
    if (item.alpha * label.Alpha() < FaintestVisible || item.object->WorldScale().y == 0) return false;
    const Vec2 point = ToScreen(item, label.TextRect().Center());
    // Items are in painting order, so those that can cover the label come after it.
    return IsOnScreen(point) && tree.IsUnmasked(item, point) &&
           std::none_of(items.begin() + index + 1, items.end(),
                        [&](const Item& other) { return Hides(other) && tree.Contains(other, point); });
}

/// A point where a tap reaches the item's target, as near its middle as may be.
std::optional<Vec2> FindOpening(const VisibleTree& tree, const Item& item) {
    constexpr float Fractions[] = {0.5f, 0.3f, 0.7f, 0.1f, 0.9f};
    for (const float y : Fractions) {
        for (const float x : Fractions) {
            // The middle row is tried first, from its middle outwards, and then the rows at 0.3,
            // 0.7, 0.1 and 0.9 of the height, 25 points at most.
            const Vec2 point = ToScreen(item, item.rect.min + item.rect.Size() * Vec2(x, y));
            const Object* hit = IsOnScreen(point) && tree.Contains(item, point) ? tree.Raycast(point) : nullptr;
            // The hit may be a child, such as the caption. It counts if the nearest target from it
            // upwards is this item's, so a button nested in another one doesn't open the outer
            // one.
            if (hit && hit->GetInParents<PointerTarget>() == item.target) return point;
        }
    }
    return std::nullopt;
}

void Report(Probe& probe) {
    const VisibleTree tree;
    const std::vector<Item>& items = tree.Items();

    // One list for each item, under the same index. The texts have to be gathered before the loop
    // over the buttons joins them.
    std::vector<std::vector<std::string>> captions(items.size());
    for (size_t index = 0; index < items.size(); ++index) {
        auto* label = dynamic_cast<Label*>(items[index].graphic);
        const std::string text = label ? std::string(Trim(ReplaceAll(label->VisibleText(), "\n", " "))) : "";
        if (text.empty() || !IsReadable(tree, index, *label)) continue;
        probe.texts.push_back(text);
        if (label->Overflows()) probe.overflows.push_back(text);

        // Climbs to the nearest item with a target, starting at the label itself, so a text within
        // nested targets goes to the innermost. A text outside any target is still reported, but
        // captions nothing.
        int owner = int(index);
        while (owner != VisibleTree::None && !items[owner].target) owner = items[owner].parent;
        if (owner != VisibleTree::None) captions[owner].push_back(text);
    }

    for (const Item& item : items) {
        // A faint item becomes null here, and a graphic of another type does so in the cast, so
        // the next line needs a single test for both.
        const auto* image = item.alpha < FaintestVisible ? nullptr : dynamic_cast<Image*>(item.graphic);
        if (image && image->GetSprite()) probe.pictures.push_back(image->GetSprite()->ContentPath());
    }

    for (size_t index = 0; Pointers::IsEnabled() && index < items.size(); ++index) {
        const Item& item = items[index];
        if (!item.target || !item.target->IsPressable() || item.alpha < FaintestVisible) continue;
        // A target that doesn't answer is left out before the search, which may cast up to 25
        // rays.
        if (const auto point = item.target->Answers() ? FindOpening(tree, item) : std::nullopt) {
            probe.buttons.push_back({item.object->Name(), Join(captions[index], " "), *point});
        }
    }
}

const ProbeSource source{Report};

}  // namespace
}  // namespace Brennik::Engine
