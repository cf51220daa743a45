/*
 * Shows the laid-out items through Dear ImGui and draws the result with its own shader. `Show`
 * runs one whole ImGui frame: it feeds the input, arranges the areas and walks their items,
 * filling `answers`, `visible` and `covers` anew. ImGui serves for hit tests, scrolling and draw
 * lists, while positions come from `Item::Arrange`. `Draw` comes after `Show` and reads the draw
 * data that ImGui keeps until its next frame. Items count y from the top, whereas input, covers
 * and the GL clip count it from the bottom, so y is flipped wherever the two meet.
 */
#include "engine/gui/surface.h"

#include <imgui/imgui.h>

#include "engine/core/time.h"
#include "engine/device/input.h"
#include "engine/device/window.h"
#include "engine/gui/text_block.h"
#include "engine/render/gpu/draw_state.h"
#include "engine/render/gpu/geometry.h"
#include "engine/render/gpu/gpu_texture.h"
#include "engine/render/gpu/shader.h"
#include "engine/scene/content.h"

namespace Brennik::Engine::Gui {
namespace {

constexpr Color PanelColor = Color::FromBytes(27, 19, 48, 225);
constexpr Color ButtonColor = Color::FromBytes(72, 60, 120);
constexpr Color ChosenColor = Color::FromBytes(38, 140, 230);

// Turns pixels from the top left into clip space, which points up, hence the negated y. The colour
// is multiplied by its alpha here, so blending must not do it again.
constexpr const char* VertexSource = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texel;
layout(location = 2) in vec4 tint;
uniform vec2 screen;
out vec2 uv;
out vec4 color;
void main() {
    uv = texel;
    color = vec4(tint.rgb * tint.a, tint.a);
    gl_Position = vec4((position / screen * 2.0 - 1.0) * vec2(1.0, -1.0), 0.0, 1.0);
})";

// The atlas has a single channel, the coverage, which scales colour and alpha alike. The negative
// bias picks a larger mipmap level, for sharper text.
constexpr const char* FragmentSource = R"(
uniform sampler2D glyphs;
in vec2 uv;
in vec4 color;
out vec4 result;
void main() { result = color * texture(glyphs, uv, -0.75).r; })";

ImVec2 Point(Vec2 point) { return {point.x, point.y}; }
ImVec4 Tint(Color color) { return {color.r, color.g, color.b, color.a}; }
float AlphaOf(const Item& item) { return item.style.enabled ? 1 : 0.4f; }

void Fill(const Item& item, Rect rect, Color color, float rounding) {
    const ImU32 packed = ImGui::ColorConvertFloat4ToU32(Tint(color.WithAlpha(color.a * AlphaOf(item))));
    ImGui::GetWindowDrawList()->AddRectFilled(Point(rect.min), Point(rect.max), packed, rounding);
}

// Cuts the rectangle to the current clip. For one that lies wholly outside, the minimum may pass
// the maximum; `IsEmpty` covers that too, since the size is then negative.
Rect VisiblePart(Rect rect) {
    const ImVec2 min = ImGui::GetWindowDrawList()->GetClipRectMin();
    const ImVec2 max = ImGui::GetWindowDrawList()->GetClipRectMax();
    return {glm::max(rect.min, Vec2(min.x, min.y)), glm::min(rect.max, Vec2(max.x, max.y))};
}

bool IsEmpty(Rect rect) { return rect.Size().x < 1 || rect.Size().y < 1; }

/// True when a press on it has just ended there.
bool Catch(const Item& item, Rect rect) {
    ImGui::SetCursorScreenPos(Point(rect.min));
    ImGui::BeginDisabled(!item.style.enabled);
    // ImGui ties a press to its release by this label, so it has to be the same in each frame. The
    // words of the button would not do, as two buttons may share them.
    const bool clicked = ImGui::InvisibleButton(std::to_string(item.id).c_str(), Point(rect.Size()));
    ImGui::EndDisabled();
    return clicked;
}

void FeedInput() {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = Point(Screen::Size());
    io.DeltaTime = Time::FrameStep;
    // The pointer's y counts from the bottom, ImGui's from the top.
    io.MousePos = {Input::PointerPosition().x, Screen::Size().y - Input::PointerPosition().y};
    io.MouseDown[0] = std::ranges::any_of(
        Input::Touches(), [](const Touch& touch) { return touch.finger != Input::RestingFinger && !touch.IsLifted(); });
    io.MouseWheel = Input::Wheel().y;
}

GpuTexture UploadGlyphs() {
    unsigned char* pixels = nullptr;
    glm::ivec2 size;
    ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&pixels, &size.x, &size.y);
    return {size, pixels, {.format = PixelFormat::Red, .filter = TextureFilter::Mipmapped}};
}

}  // namespace

// Kept apart from the constructor because these need a GL context: `Draw` makes them at its first
// call, when the font atlas has long been built.
struct Surface::Graphics {
    Shader shader{VertexSource, FragmentSource};
    Geometry geometry{{{2}, {2}, {4, AttributeType::Byte}}};
    GpuTexture glyphs = UploadGlyphs();
};

Surface::Surface() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    // Lets ImGui put more vertices into one list than its 16-bit indices can reach; `Draw` adds
    // the offset of each command in return.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    // One large size serves all: it is drawn smaller through mipmaps, which need room between the glyphs.
    io.Fonts->TexGlyphPadding = 4;
    io.Fonts->Flags |= ImFontAtlasFlags_NoMouseCursors | ImFontAtlasFlags_NoBakedLines;
    ImFontConfig config;
    config.OversampleH = 1;
    config.SizePixels = 48;
    if (const std::optional<Path> file = Content::Locate("fonts/main.otf")) {
        io.Fonts->AddFontFromFileTTF(file->c_str(), config.SizePixels, &config);
    } else {
        io.Fonts->AddFontDefault(&config);
    }
    io.Fonts->Build();

    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowPadding = {0, 0};
    style.WindowBorderSize = 0;
    style.Colors[ImGuiCol_ScrollbarBg] = Tint(PanelColor);
    style.Colors[ImGuiCol_ScrollbarGrab] = Tint(ButtonColor);
    style.Colors[ImGuiCol_ScrollbarGrabHovered] = style.Colors[ImGuiCol_ScrollbarGrabActive] = Tint(ChosenColor);
}

Surface::~Surface() { ImGui::DestroyContext(); }

void Surface::Show(std::vector<Item>& areas) {
    // An answer thus lasts for one run of the hooks, the one between this call and the next.
    answers.clear();
    visible = {};
    covers.clear();
    FeedInput();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(Point(Screen::Size()));
    ImGui::Begin("Screen", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoNav);
    for (Item& area : areas) {
        area.Arrange(area.rect);
        ShowItem(area, Vec2(0));
    }
    ImGui::End();
    ImGui::Render();
}

void Surface::ShowItem(const Item& item, Vec2 scroll) {
    // `scroll` is how far the content around the item has moved up. Whole pixels keep the edges
    // sharp.
    const Rect rect{glm::round(item.rect.min - scroll), glm::round(item.rect.max - scroll)};
    // What is scrolled or clipped away is skipped with all its children: it catches no input and
    // is missing from `visible`.
    if (IsEmpty(VisiblePart(rect))) return;
    Fill(item, rect, item.style.background, 0);
    switch (item.kind) {
        // Returns at once, because a scroll view shows its children itself, with a scroll of its
        // own.
        case Item::Kind::ScrollView: return ShowScrollView(item, rect);
        case Item::Kind::Button: ShowButton(item, rect); break;
        case Item::Kind::Slider: ShowSlider(item, rect); break;
        case Item::Kind::Panel: Fill(item, rect, PanelColor, item.Gap() * 1.5f); break;
        default: break;
    }
    if (!item.text.empty()) ShowText(item, rect);
    for (const Item& child : item.children) ShowItem(child, scroll);
}

void Surface::Cover(Rect rect) {
    const Rect shown = VisiblePart(rect);
    // On a screen 1000 pixels high, a part from 100 to 150 below the top becomes 850 to 900 above
    // the bottom.
    covers.push_back({{shown.min.x, Screen::Size().y - shown.max.y}, {shown.max.x, Screen::Size().y - shown.min.y}});
}

void Surface::ShowScrollView(const Item& item, Rect rect) {
    Cover(rect);
    const float contentHeight = item.children.empty() ? 0 : item.children.back().rect.max.y - item.rect.min.y;
    ImGui::SetCursorScreenPos(Point(rect.min));
    // Content that just fills the view must not bring up a scrollbar through rounding: 300.4 in a
    // view of 300 counts as 299. The width of 0 leaves that axis to ImGui.
    ImGui::SetNextWindowContentSize({0, std::floor(contentHeight) - 1});
    // Half a gap less than the layout set aside, which stays free between the content and the bar.
    ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, item.ScrollbarWidth() - item.Gap() / 2);
    // ImGui remembers the scroll position under this id, so it too must stay the same between
    // frames.
    if (ImGui::BeginChild(ImGuiID(item.id), Point(rect.Size()))) {
        // The first difference restores the scroll of the views around this one. A view laid out
        // at 500 and shown at 460, itself scrolled by 100, makes 140, so a child laid out at 650
        // appears at 510.
        const Vec2 scroll = item.rect.min - rect.min + Vec2(0, ImGui::GetScrollY());
        for (const Item& child : item.children) ShowItem(child, scroll);
    }
    // ImGui wants this call even when `BeginChild` returned false.
    ImGui::EndChild();
    ImGui::PopStyleVar();
}

void Surface::ShowButton(const Item& item, Rect rect) {
    Cover(rect);
    // Only the presence of the answer counts for a button, not its value.
    if (Catch(item, rect)) answers[item.id] = 1;
    // Both questions are about the last ImGui item, so they must follow `Catch` directly.
    const float light = ImGui::IsItemActive() ? 0.3f : ImGui::IsItemHovered() ? 0.12f : 0;
    Fill(item, rect, Lerp(item.isOn ? ChosenColor : ButtonColor, Color::White, light), item.Gap() * 1.5f);
    if (!item.style.enabled) return;
    const std::string words = TextBlock(item.text, item.style.fontSize).PlainText();
    // The middle of the part in view, so that the reported point lies on the button even when it
    // is half scrolled away.
    const Vec2 center = VisiblePart(rect).Center();
    visible.buttons.push_back({words, words, {center.x, Screen::Size().y - center.y}});
}

void Surface::ShowSlider(const Item& item, Rect rect) {
    Cover(rect);
    // The thumb's centre stays this far from both ends. In a slider 220 wide and 20 high it runs
    // from 10 to 210, and a pointer at 60 answers 0.25.
    const float radius = rect.Size().y / 2;
    const Vec2 left{rect.min.x + radius, rect.Center().y};
    const Vec2 right{rect.max.x - radius, left.y};
    Catch(item, rect);
    // Answers in every frame in which it is held, even when the pointer has left it.
    if (ImGui::IsItemActive()) answers[item.id] = InverseLerp(left.x, right.x, ImGui::GetMousePos().x);

    const Vec2 thumb = Lerp(left, right, item.fraction);
    // The scalar moves both corners on both axes, which makes a bar a third as high as the slider.
    Fill(item, {left - radius / 3, right + radius / 3}, ButtonColor, radius);
    Fill(item, {left - radius / 3, thumb + radius / 3}, ChosenColor, radius);
    Fill(item, {thumb - radius * 0.8f, thumb + radius * 0.8f}, Color::White, radius);
}

void Surface::ShowText(const Item& item, Rect rect) {
    const Rect inner{rect.min + item.Padding(), rect.max - item.Padding()};
    // Rounding may leave the rectangle slightly narrower than the measured width; the extra pixel
    // keeps text that just fits from wrapping.
    const TextBlock block(item.text, item.style.fontSize, inner.Size().x + 1);
    const bool centered =
        item.style.align == Align::Auto ? item.kind == Item::Kind::Button : item.style.align == Align::Center;
    // Text too tall for its place starts at the top, so that its beginning stays readable.
    const bool fromTop = !centered && (item.kind == Item::Kind::Panel || block.Size().y > inner.Size().y);
    // Leaves one gap to the right and below for text that overruns. The last argument keeps the
    // clip within the one around it, such as a scroll view's.
    ImGui::PushClipRect(Point(rect.min), Point(rect.max + item.Gap()), true);
    block.Draw(inner, {centered ? 0.5f : 0, fromTop ? 0 : 0.5f}, AlphaOf(item));
    ImGui::PopClipRect();
    visible.texts.push_back(block.PlainText());
}

void Surface::Draw() {
    if (!graphics) graphics = std::make_unique<Graphics>();
    BindFramebuffer(Window::Framebuffer(), Screen::Size());
    graphics->shader.Use();
    graphics->shader.Set("screen", Screen::Size());
    graphics->shader.Set("glyphs", graphics->glyphs);

    const ImDrawData& data = *ImGui::GetDrawData();
    std::vector<uint32_t> indices;
    for (const ImDrawList* list : std::span(data.CmdLists, data.CmdListsCount)) {
        graphics->geometry.SetVertices(std::span(list->VtxBuffer.Data, list->VtxBuffer.Size));
        for (const ImDrawCmd& command : list->CmdBuffer) {
            indices.clear();
            for (const ImDrawIdx index : std::span(list->IdxBuffer.Data + command.IdxOffset, command.ElemCount)) {
                indices.push_back(index + command.VtxOffset);
            }
            const ImVec4& clip = command.ClipRect;
            // ImGui gives two corners from the top left, while this clip takes a corner from the
            // bottom left and a size: on a screen 1000 high, (100, 200, 300, 500) becomes (100,
            // 500, 200, 300).
            DrawState{.clip = glm::ivec4(clip.x, Screen::Size().y - clip.w, clip.z - clip.x, clip.w - clip.y)}.Apply();
            graphics->geometry.SetIndices(indices);
            graphics->geometry.Draw(0, indices.size());
        }
    }
    // Keeps the clip of the last command from applying to whatever is drawn next.
    DrawState().Apply();
}

}  // namespace Brennik::Engine::Gui
