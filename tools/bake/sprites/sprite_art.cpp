/*
 * Turns SVG sheets, Font Awesome icons and flags into premultiplied RGBA pixels, each with an
 * atlas entry for its name and its size in units. Sheets go through Draw, which reads a sprite's
 * options from its opening tag, rasterises it, adds the outline and then looks for a flat center.
 * Icons take their coverage from the font and share the outline code, while flags get corners and
 * outline by arithmetic on each pixel.
 */
#include "bake/sprites/sprite_art.h"

#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include <iterator>
#include <memory>
#include <optional>
#include <sstream>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/files.h"
#include "engine/text/distance_field.h"
#include "engine/text/font.h"

namespace Brennik::Bake {
namespace {

// The ink here must stay within AddOutline's tolerance of Ink, or lines drawn with these classes
// count as art and get the full outline added beyond them.
constexpr std::string_view PlainStyles =
    ".ink {fill: #2b1b4d} .inked {stroke: #2b1b4d; stroke-width: 5; stroke-linejoin: round; stroke-linecap: round}";
// Tint, light and shade fill one colour channel each; ink is black, so it adds opacity and leaves
// the channels at zero.
constexpr std::string_view PaintedStyles =
    ".tint {fill: #f00} .light {fill: #0f0} .shade {fill: #00f} .ink {fill: #000}"
    ".inked {stroke: #000; stroke-width: 5; stroke-linejoin: round; stroke-linecap: round}";

constexpr const char* IconFont = "/usr/share/fonts/opentype/font-awesome/FontAwesome.otf";
constexpr const char* IconNames = "/usr/share/fonts-font-awesome/css/font-awesome.css";
constexpr int IconUnits = 128;
constexpr int IconPixels = 192;
constexpr int IconOutlinePixels = 11;

// A 4:3 picture fits as 144 by 108 pixels, centred, which leaves 2 empty rows above and below. The
// outline of 6 pixels covers them.
constexpr glm::ivec2 FlagSize{144, 112};
constexpr float FlagRadius = 20.0f;
constexpr float FlagOutline = 6.0f;

const glm::vec4 Ink{Engine::InkColor[0] * 255, Engine::InkColor[1] * 255, Engine::InkColor[2] * 255, 255};

std::string ReadAll(const std::filesystem::path& file) {
    const std::optional<std::string> text = Files::Read(file);
    if (!text) throw std::runtime_error(fmt::format("{} cannot be read.", file.string()));
    return *text;
}

// The space in the search keeps "id" from matching the end of "data-id". The 3 added to the name's
// length skips that space, the equals sign and the opening quote.
std::optional<std::string> AttributeOf(std::string_view tag, std::string_view name) {
    const size_t key = tag.find(fmt::format(" {}=\"", name));
    if (key == std::string_view::npos) return std::nullopt;
    const size_t start = key + name.size() + 3;
    return std::string(tag.substr(start, tag.find('"', start) - start));
}

// Reading stops at the first thing that is no number, so white space must part the values: "0 0 64
// 64" gives four, "0,0,64,64" only one. A missing attribute gives an empty list.
std::vector<float> NumbersOf(std::string_view tag, std::string_view name) {
    std::istringstream numbers(AttributeOf(tag, name).value_or(""));
    return {std::istream_iterator<float>(numbers), {}};
}

std::vector<glm::u8vec4> Rasterise(const std::string& svg, std::string_view styles, glm::ivec2 size) {
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error), g_object_unref);
    // Cairo draws straight into this vector, so it must not be resized while the surface lives.
    std::vector<glm::u8vec4> pixels(static_cast<size_t>(size.x) * size.y, glm::u8vec4(0));
    if (handle) {
        cairo_surface_t* surface =
            cairo_image_surface_create_for_data(&pixels[0].x, CAIRO_FORMAT_ARGB32, size.x, size.y, size.x * 4);
        cairo_t* cairo = cairo_create(surface);
        const RsvgRectangle viewport{0, 0, static_cast<double>(size.x), static_cast<double>(size.y)};
        rsvg_handle_set_stylesheet(handle.get(), reinterpret_cast<const guint8*>(styles.data()), styles.size(),
                                   nullptr);
        rsvg_handle_render_document(handle.get(), cairo, &viewport, &error);
        cairo_destroy(cairo);
        cairo_surface_destroy(surface);
    }
    // One check serves both calls: without a handle nothing is rendered, and the error is still
    // that of parsing.
    if (error) {
        const std::unique_ptr<GError, decltype(&g_error_free)> owned(error, g_error_free);
        throw std::runtime_error(error->message);
    }
    for (glm::u8vec4& pixel : pixels) std::swap(pixel.r, pixel.b);  // Cairo's order is blue first
    return pixels;
}

/// Puts ink under the art, `width` pixels beyond its edge. Its own inked lines count as part of that.
void AddOutline(SpriteArt& art, float width) {
    constexpr float SameColor = 6.0f;
    const glm::vec4 ink = art.entry.painted ? glm::vec4(0, 0, 0, 255) : Ink;
    std::vector<uint8_t> coverage;
    // Pixels are premultiplied, so the half-transparent edge of an ink line is compared with ink
    // at half strength. What matches counts as empty, and the distances start at the art inside
    // the line.
    for (const glm::u8vec4& pixel : art.pixels) {
        const float unlikeInk = glm::distance(glm::vec4(pixel), ink * (pixel.a / 255.0f));
        coverage.push_back(unlikeInk < SameColor ? 0 : pixel.a);
    }
    const std::vector<float> distances = Engine::SignedDistances(coverage, art.size);
    for (size_t i = 0; i < art.pixels.size(); ++i) {
        // The ink is at half strength exactly at the width, with a ramp of 1.5 pixels around it:
        // for a width of 11 it is full up to 10.25 and gone from 11.75. The second factor lets it
        // show only as far as the art is transparent.
        const float share =
            glm::clamp((width - distances[i]) / 1.5f + 0.5f, 0.0f, 1.0f) * (1.0f - art.pixels[i].a / 255.0f);
        art.pixels[i] = glm::min(glm::vec4(art.pixels[i]) + ink * share + 0.5f, 255.0f);
    }
}

/// Notes the colour between the sprite's borders if there is only one.
void FindFlatCenter(SpriteArt& art, float scale) {
    // The order is left, top, right, bottom. Fractions are cut off, so 10.5 becomes 10 and the
    // split pixel belongs to the center.
    const glm::ivec4 borders = art.entry.borders * scale;
    std::optional<glm::u8vec4> color;
    for (int y = borders.y; y < art.size.y - borders.w; ++y) {
        for (int x = borders.x; x < art.size.x - borders.z; ++x) {
            if (color && *color != art.pixels[y * art.size.x + x]) return;
            color = art.pixels[y * art.size.x + x];
        }
    }
    if (color) art.entry.flatCenter = glm::vec4(*color) / 255.0f;
}

/// `tag` is the opening tag that holds the sprite's view box and options.
SpriteArt Draw(const std::string& name, std::string_view tag, const auto& makeDocument) {
    const std::vector<float> view = NumbersOf(tag, "viewBox");
    const std::vector<float> slice = NumbersOf(tag, "data-slice");
    const std::vector<float> scales = NumbersOf(tag, "data-scale");
    const std::vector<float> outline = NumbersOf(tag, "data-outline");
    const float scale = scales.empty() ? 1.0f : scales[0];
    if (name.empty() || name.find(' ') != std::string::npos)
        throw std::runtime_error("A sprite's id must be one word.");
    if (view.size() != 4 || std::min(view[2], view[3]) * scale < 1.0f) {
        throw std::runtime_error(fmt::format("The sprite \"{}\" needs a viewBox of four numbers.", name));
    }
    if ((slice.size() > 1 && slice.size() != 4) || std::ranges::any_of(slice, [](float side) { return side < 0; })) {
        throw std::runtime_error(fmt::format("The data-slice of \"{}\" must be one length or four.", name));
    }

    SpriteArt art{{.name = name, .size = {view[2], view[3]}, .painted = AttributeOf(tag, "data-painted").has_value()}};
    for (int side = 0; side < 4 && !slice.empty(); ++side) art.entry.borders[side] = slice[side % slice.size()];
    // The entry keeps units while the pixels follow the scale: a viewBox of 64 by 64 at data-scale
    // 1.5 gives 96 by 96 pixels.
    art.size = glm::round(art.entry.size * scale);
    art.pixels = Rasterise(makeDocument(art.entry.size), art.entry.painted ? PaintedStyles : PlainStyles, art.size);
    // The outline comes first because its ink can change see-through pixels between the borders,
    // and the flat center must be their final colour.
    if (!outline.empty()) AddOutline(art, outline[0] * scale);
    if (!slice.empty()) FindFlatCenter(art, scale);
    return art;
}

std::string_view TagAt(std::string_view svg, size_t start) {
    return svg.substr(start, svg.find('>', start) + 1 - start);
}

// With ":before" in the search, "arrow" does not match "arrow-up". The code is the four hex digits
// after the next backslash, as in "\f004".
char32_t CodeOfIcon(const std::string& icon) {
    static const std::string styles = ReadAll(IconNames);
    const size_t rule = styles.find(fmt::format(".fa-{}:before", icon));
    if (rule == std::string::npos) throw std::runtime_error(fmt::format("Font Awesome has no icon \"{}\".", icon));
    return std::stoul(styles.substr(styles.find('\\', rule) + 1, 4), nullptr, 16);
}

}  // namespace

std::vector<SpriteArt> DrawSheet(const std::filesystem::path& file) {
    const std::string svg = ReadAll(file);
    const size_t root = svg.find("<svg");
    const size_t end = svg.rfind("</svg>");
    if (root == std::string::npos || end == std::string::npos) throw std::runtime_error("This is no SVG document.");
    const size_t body = root + TagAt(svg, root).size();

    std::vector<SpriteArt> sprites;
    for (size_t at = svg.find("<symbol "); at != std::string::npos; at = svg.find("<symbol ", at + 1)) {
        const std::string name = AttributeOf(TagAt(svg, at), "id").value_or("");
        sprites.push_back(Draw(name, TagAt(svg, at), [&](glm::vec2 size) {
            // Each sprite's document holds the whole body of the sheet, so gradients and other
            // shared definitions still resolve. The symbol shows only through the use element, and
            // its own viewBox maps it onto this one, which starts at 0 0.
            return fmt::format(
                R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {} {}">{}<use href="#{}"/></svg>)", size.x,
                size.y, svg.substr(body, end - body), name);
        }));
    }
    if (sprites.empty()) sprites.push_back(Draw(file.stem(), TagAt(svg, root), [&](glm::vec2) { return svg; }));
    return sprites;
}

SpriteArt DrawGlyphIcon(const std::string& name, const std::string& icon) {
    Engine::Font font(IconFont);
    const char32_t code = CodeOfIcon(icon);
    const uint32_t glyph = font.Shape({&code, 1}, 0, 1, false).at(0).id;
    // The icons differ in size; each is made to fill the room that its outline leaves.
    const glm::ivec2 trial = font.Rasterise(glyph, IconPixels).size;
    // This is 192 - 22 - 8 = 162, which leaves about 4 clear pixels beyond the outline on each
    // side. A trial 180 pixels wide gives 192 * 162 / 180 = 172 as the final size; the 1 in the
    // maximum prevents a division by zero for a blank glyph.
    const int room = IconPixels - 2 * IconOutlinePixels - 8;
    const Engine::GlyphBitmap bitmap = font.Rasterise(glyph, IconPixels * room / std::max({trial.x, trial.y, 1}));

    SpriteArt art{{.name = name, .size = glm::vec2(IconUnits)}, glm::ivec2(IconPixels)};
    art.pixels.assign(size_t{IconPixels} * IconPixels, glm::u8vec4(0));
    const glm::ivec2 corner = (art.size - bitmap.size) / 2;
    for (int y = 0; y < bitmap.size.y; ++y) {
        for (int x = 0; x < bitmap.size.x; ++x) {
            art.pixels[(corner.y + y) * IconPixels + corner.x + x] =
                glm::u8vec4(bitmap.coverage[y * bitmap.size.x + x]);
        }
    }
    AddOutline(art, IconOutlinePixels);
    return art;
}

SpriteArt DrawFlag(const std::string& name, const std::filesystem::path& file) {
    SpriteArt art{{.name = name, .size = FlagSize}, FlagSize, Rasterise(ReadAll(file), "", FlagSize)};
    const glm::vec2 half = glm::vec2(FlagSize) / 2.0f;
    for (int y = 0; y < FlagSize.y; ++y) {
        for (int x = 0; x < FlagSize.x; ++x) {
            // Measures how far the pixel's centre lies outside the box spanned by the corners'
            // centres. The leftmost pixel of a middle row has 71.5 - 52 = 19.5 and so a depth of
            // 0.5; the pixel in the very corner has a length of 27.6 and a depth of -7.6, so it
            // ends up clear.
            const glm::vec2 beyond = glm::abs(glm::vec2(x, y) + 0.5f - half) - (half - FlagRadius);
            const float depth = FlagRadius - glm::length(glm::max(beyond, 0.0f));
            glm::u8vec4& pixel = art.pixels[y * FlagSize.x + x];
            // Adding what the alpha lacks lays the premultiplied pixel on white and makes it
            // opaque.
            const glm::vec4 onWhite = glm::vec4(pixel) + (255.0f - pixel.a);
            // The mix turns from ink to flag around depth 6: 5.5 is all ink, 6.5 all flag. The
            // outer factor smooths the edge at depth 0.
            pixel = glm::mix(Ink, onWhite, glm::clamp(depth - FlagOutline + 0.5f, 0.0f, 1.0f)) *
                    glm::clamp(depth + 0.5f, 0.0f, 1.0f);
        }
    }
    return art;
}

}  // namespace Brennik::Bake
