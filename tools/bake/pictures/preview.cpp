/*
 * Draws the requested files into one PNG, as a grid with a cell for each combination of file, time
 * and camera angle. Scenes are loaded and captured as the game's screen; other content goes
 * through a `Studio`, which frames it unless it brings its own camera or has no visible bounds.
 * Choices left open stay empty in `View` until the drawing functions pick a default that suits the
 * subject. The screen must have the size of a cell before the first view is drawn.
 */
#include "bake/pictures/preview.h"

#include <stb/stb_easy_font.h>

#include "bake/pictures/studio.h"
#include "engine/device/window.h"
#include "engine/render/environment.h"
#include "engine/render/model.h"
#include "engine/scene/content.h"
#include "engine/scene/world.h"

namespace Brennik::Bake {
namespace {

constexpr Color Backdrop = Color::FromBytes(176, 200, 228);
constexpr float SettleTime = 0.5f;  // for a scene's layout and first animations
constexpr float ThingYaw = 25;
constexpr float FigureYaw = 205;
constexpr Bounds ActionArea{{0, 1.6f, 0}, {6, 2.6f, 0.5f}};  // what is framed of something as wide as its sky

struct View {
    std::string path;
    std::optional<float> yaw;
    std::optional<float> time;
};

/// "props/barrel" from "/any/where/content/props/barrel.yaml".
std::string ContentPathOf(std::string file) {
    if (std::filesystem::exists(file)) file = std::filesystem::absolute(file).lexically_normal().string();
    // The last `content/` counts, so a parent folder of that name does no harm. `sizeof` includes
    // the closing zero, hence the -1: 8 characters go along with what precedes them.
    if (const size_t at = file.rfind("content/"); at != std::string::npos) file.erase(0, at + sizeof("content/") - 1);
    return file.ends_with(".yaml") ? Path(file).replace_extension().string() : file;
}

// A figure is told by a `.lattice` file that shares the name of one of its models' shapes.
bool HoldsFigure(const Object& subject) {
    return std::ranges::any_of(subject.GetAllInChildren<Model>(), [](const Ref<Model>& model) {
        const std::string path = model->GetShape() ? model->GetShape()->ContentPath() : "";
        return Content::Locate("shapes/" + path + ".lattice") || Content::Locate(path + ".lattice");
    });
}

ImageData CaptureScreen() {
    World::Draw();
    return Window::Capture();
}

ImageData DrawScene(const View& view) {
    // Scenes load by bare name: `scenes/arena` becomes `arena`.
    Scenes::Load(Path(view.path).filename().string());
    PassTime(view.time.value_or(SettleTime));
    ImageData image = CaptureScreen();
    World::Reset();
    return image;
}

ImageData DrawThing(const View& view, const PreviewOptions& options) {
    Shot shot{.subject = view.path, .size = Screen::Size(), .time = view.time.value_or(0), .background = Backdrop};
    // A shape may be given with or without its `shapes/` folder. Either way it is wrapped in a
    // model to serve as a subject.
    if (view.path.starts_with("shapes/") || Content::Locate("shapes/" + view.path + ".mesh")) {
        Node model = Node::Map();
        model.Set("shape", view.path);
        shot.subject = ModelSubject(model);
    }
    Studio studio(shot);
    const Object& subject = *studio.Subject();
    if (subject.GetInChildren<Camera>() || !VisibleBounds(subject)) {
        // It brings its own view, or it is a piece of the interface.
        PassTime(view.time ? 0 : SettleTime);
        return CaptureScreen();
    }
    const bool landscape = bool(subject.GetInChildren<Sky>());
    // Bounds that take in the sky would leave the action tiny, so a fixed area is framed instead.
    if (landscape) {
        shot.focus = ActionArea;
        shot.fieldOfView = Camera().fieldOfView;
    }
    // An angle from the command line wins; otherwise it is 0 for a landscape, 205 for a figure and
    // 25 for the rest.
    shot.yaw = view.yaw.value_or(landscape ? 0 : HoldsFigure(subject) ? FigureYaw : ThingYaw);
    shot.pitch = options.pitch.value_or(landscape ? 5 : 14);
    return studio.Take(shot);
}

void WriteLabel(ImageData& image, std::string text) {
    // Matches the 16-byte vertex that `stb_easy_font_print` writes: three floats and four color
    // bytes.
    struct Corner {
        float x, y, z;
        uint8_t color[4];
    };
    std::vector<Corner> corners(text.size() * 64);
    const int quads =
        stb_easy_font_print(3, 3, text.data(), nullptr, corners.data(), int(corners.size() * sizeof(Corner)));
    for (int quad = 0; quad < quads; ++quad) {
        // Corners 0 and 2 of a quad lie opposite each other, so they give its rectangle. Doubling
        // them makes the text twice as large, and the limits below clip it to the image.
        const Corner& from = corners[quad * 4];
        const Corner& to = corners[quad * 4 + 2];
        for (int y = int(from.y) * 2; y < std::min(int(to.y) * 2, image.height); ++y) {
            for (int x = int(from.x) * 2; x < std::min(int(to.x) * 2, image.width); ++x)
                std::fill_n(image.At(x, y), 3, 40);
        }
    }
}

std::vector<std::optional<float>> EachOrNone(const std::vector<float>& values) {
    // One empty value, not an empty list, so that the loops in `WritePreview` still run once.
    if (values.empty()) return {std::nullopt};
    return {values.begin(), values.end()};
}

glm::ivec2 ViewSize(const PreviewOptions& options, int columns) {
    glm::ivec2 size(1280, 720);
    // Several columns get square cells: 640 for two, since 1800 / 2 = 900 is over the limit, and
    // 450 for four.
    if (options.size.empty()) return columns == 1 ? size : glm::ivec2(std::min(640, 1800 / columns));
    if (std::sscanf(options.size.c_str(), "%dx%d", &size.x, &size.y) != 2 || size.x < 16 || size.y < 16 ||
        size.x > 4096 || size.y > 4096) {
        throw std::invalid_argument("A size is written like 640x480, from 16 to 4096 each way");
    }
    return size;
}

}  // namespace

// Needs at least one file, which `main` makes sure of.
void WritePreview(const PreviewOptions& options) {
    std::vector<View> views;
    for (const std::string& file : options.files) {
        for (const auto time : EachOrNone(options.times)) {
            for (const auto yaw : EachOrNone(options.yaws)) views.push_back({ContentPathOf(file), yaw, time});
        }
    }
    const int count = int(views.size());
    // Six views give ceil(sqrt(8.4)) = 3 columns, and (6 + 3 - 1) / 3 = 2 rows below. A single
    // view would get 2 columns, so `min` holds it to 1.
    const int columns = std::min(count, int(std::ceil(std::sqrt(count * 1.4))));
    const glm::ivec2 size = ViewSize(options, columns);
    // Comes before any drawing because `DrawThing` takes its shot's size from the screen.
    Screen::Resize(size.x, size.y);

    ImageData sheet(size.x * columns, size.y * ((count + columns - 1) / columns));
    for (int i = 0; i < count; ++i) {
        const View& view = views[i];
        ImageData image = view.path.starts_with("scenes/") ? DrawScene(view) : DrawThing(view, options);
        const std::string moment = view.time ? fmt::format(" {} s", *view.time) : "";
        if (count > 1) WriteLabel(image, Path(view.path).filename().string() + moment);
        // Fills row by row: with 3 columns, view 4 lands in column 1 of row 1, counted from 0.
        sheet.Paste(image, i % columns * size.x, i / columns * size.y);
    }
    Files::Write(std::filesystem::absolute(options.output), sheet.ToPng());
    World::Reset();
}

}  // namespace Brennik::Bake
