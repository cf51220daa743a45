#pragma once

#include <string>
#include <vector>

#include "engine/core/color.h"

/// The developer GUI, for `OnGui` hooks. Controls are laid out in the order of their calls: down the whole screen, or
/// inside the innermost open group. Lengths are pixels, from the top left. Texts may hold rich tags.
namespace Brennik::Engine::Gui {

enum class Align { Auto, Left, Center };

/// A size of 0 is the natural one; across its group a control stretches.
struct Style {
    float width = 0;
    float height = 0;
    float maxHeight = 0;
    float grow = 0;      // its share of the room left over along its group
    float fontSize = 0;  // 0 is that of its group
    Align align = Align::Auto;
    Color background = Color::Clear;
    bool enabled = true;  // for all that is inside it too
};

/// Holds a group open until the end of its scope.
class [[nodiscard]] Group {
public:
    Group() = default;
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;
    ~Group();
};

/// A column at a fixed place.
Group Area(Rect rect, const Style& style = {});
Group Row(const Style& style = {});
Group Column(const Style& style = {});
/// A column that takes the room left over, and remembers how far it is scrolled.
Group ScrollView(const Style& style = {});

void Space(float length);
void FlexibleSpace();
void Label(std::string text, const Style& style = {});
/// A text on a dark panel.
void Panel(std::string text, const Style& style = {});

// Each of these answers once, in the frame after it was worked.
bool Button(std::string text, const Style& style = {});
bool Toggle(bool value, std::string text, const Style& style = {});
float Slider(float value, float min, float max, const Style& style = {});
int SelectionGrid(int selected, const std::vector<std::string>& items, int columns, const Style& style = {});
int Toolbar(int selected, const std::vector<std::string>& items, const Style& style = {});

}  // namespace Brennik::Engine::Gui
