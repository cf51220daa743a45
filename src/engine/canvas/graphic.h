#pragma once

#include "engine/canvas/box.h"

namespace Brennik::Engine {

class Painter;

/// Something that is drawn in a box, one to an object. Parents lie behind their children, and earlier siblings behind
/// later ones.
class Graphic : public Element {
public:
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }
    /// Whether taps on it stop here. Buttons and scroll views catch theirs without this.
    bool BlocksInput() const { return blocks; }
    void SetBlocksInput(bool value) { blocks = value; }

    virtual void Draw(Painter& painter, const Rect& rect) = 0;
    /// Whether its paint reaches across its whole box.
    virtual bool FillsBox() const { return false; }

protected:
    Color color;
    bool blocks = false;

    REFLECT(Graphic, Element, color, blocks)
};

}  // namespace Brennik::Engine
