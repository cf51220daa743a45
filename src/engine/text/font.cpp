/*
 * Finds a font for each character, shapes runs with HarfBuzz and draws single glyphs with
 * FreeType. One static FontChain holds the main font at index 0 and the installed fallbacks after
 * it, and opens them on demand. Each Font keeps a HarfBuzz font from its construction on, while
 * its FreeType side waits for the first Rasterise. Shaping works in font units and is divided by
 * unitsPerEm on the way out.
 */
#include "engine/text/font.h"

#include <freetype/freetype.h>
#include <glob.h>
#include <hb.h>

#include <algorithm>
#include <sstream>
#include <unordered_map>

#include "engine/scene/content.h"

namespace Brennik::Engine {
namespace {

/// The main font and its fallbacks, each opened when a character first gets that far.
class FontChain {
public:
    FontChain() {
        std::istringstream fallbacks(Content::ReadBytes("fonts/fallbacks.txt"));
        files.push_back(Content::Locate("fonts/main.otf").value());
        for (std::string pattern; std::getline(fallbacks, pattern);) AddInstalled(pattern);
        fonts.resize(files.size());
    }

    // Fonts are held by pointer and stay in place once opened, so references and the pointers in
    // `choices` remain valid.
    Font& At(size_t index) {
        if (!fonts[index]) fonts[index] = std::make_unique<Font>(files[index]);
        return *fonts[index];
    }

    // The answer is remembered for each character, even when it is the main font for want of a
    // better one; otherwise such a character would search the whole chain every time.
    Font& For(char32_t code) {
        Font*& chosen = choices[code];
        for (size_t index = 0; !chosen && index < files.size(); ++index) {
            if (At(index).Has(code)) chosen = &At(index);
        }
        if (!chosen) chosen = &At(0);
        return *chosen;
    }

private:
    // Patterns are tried in the order of the list, which sets the priority of the fallbacks. A
    // file matched by two patterns keeps its first place, and a pattern without matches adds
    // nothing.
    void AddInstalled(const std::string& pattern) {
        glob_t matches{};
        glob(pattern.c_str(), GLOB_TILDE, nullptr, &matches);
        for (const std::filesystem::path file : std::span(matches.gl_pathv, matches.gl_pathc)) {
            if (std::ranges::count(files, file) == 0) files.push_back(file);
        }
        globfree(&matches);
    }

    std::vector<std::filesystem::path> files;
    std::vector<std::unique_ptr<Font>> fonts;
    std::unordered_map<char32_t, Font*> choices;
};

FontChain& Chain() {
    static FontChain chain;
    return chain;
}

}  // namespace

struct Font::Faces {
    ~Faces() {
        hb_font_destroy(shaper);
        // This also frees `outlines`, which belongs to the library.
        FT_Done_FreeType(library);
    }

    std::filesystem::path file;
    hb_font_t* shaper = nullptr;
    float unitsPerEm = 0.0f;
    FT_Library library = nullptr;  // opened by the first glyph drawn
    FT_Face outlines = nullptr;
};

Font& Font::Main() { return Chain().At(0); }

Font& Font::For(char32_t code) { return Chain().For(code); }

Font::Font(const std::filesystem::path& file) : faces(std::make_unique<Faces>()) {
    // HarfBuzz counts references: the font keeps the face and the face keeps the blob, so both
    // local references can be dropped below.
    hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    faces->file = file;
    faces->shaper = hb_font_create(face);
    faces->unitsPerEm = static_cast<float>(hb_face_get_upem(face));
    hb_face_destroy(face);
    hb_blob_destroy(blob);
}

Font::~Font() = default;

bool Font::Has(char32_t code) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(faces->shaper, code, &glyph);
}

float Font::CapHeight() const {
    hb_codepoint_t glyph = 0;
    hb_glyph_extents_t extents{};
    hb_font_get_nominal_glyph(faces->shaper, 'H', &glyph);
    hb_font_get_glyph_extents(faces->shaper, glyph, &extents);
    // The top of the H above the baseline: 700 units in a font of 1000 per em give 0.7.
    return extents.y_bearing / faces->unitsPerEm;
}

std::vector<ShapedGlyph> Font::Shape(std::span<const char32_t> text, size_t first, size_t count,
                                     bool rightToLeft) const {
    const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
    // The whole text goes in, with the run marked by offset and count, so that letters at its ends
    // are shaped with regard to their neighbours. Clusters therefore count from the start of the
    // text, not of the run.
    hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                        static_cast<unsigned>(first), static_cast<int>(count));
    hb_buffer_set_direction(buffer.get(), rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer.get(), hb_language_from_string("und", -1));  // not the machine's
    // Direction and language are set already, so this fills in the script.
    hb_buffer_guess_segment_properties(buffer.get());
    // Ligatures would make two letters of a typed-out line appear at once.
    const hb_feature_t noLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_shape(faces->shaper, buffer.get(), &noLigatures, 1);

    unsigned length = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &length);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    std::vector<ShapedGlyph> glyphs;
    for (unsigned i = 0; i < length; ++i) {
        glyphs.push_back({infos[i].codepoint, infos[i].cluster, positions[i].x_advance / faces->unitsPerEm,
                          Vec2(positions[i].x_offset, positions[i].y_offset) / faces->unitsPerEm});
    }
    // HarfBuzz returns such a run from left to right as seen, which is the reverse of reading
    // order.
    if (rightToLeft) std::ranges::reverse(glyphs);
    return glyphs;
}

// Gives an empty bitmap if the file can't be opened or the glyph can't be drawn. A file that
// failed to open isn't tried again once the library is there.
GlyphBitmap Font::Rasterise(uint32_t glyph, int pixelsPerEm) {
    if (!faces->library && FT_Init_FreeType(&faces->library) == 0) {
        FT_New_Face(faces->library, faces->file.c_str(), 0, &faces->outlines);
    }
    FT_Face face = faces->outlines;
    if (!face || FT_Set_Pixel_Sizes(face, 0, pixelsPerEm) != 0 ||
        FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
        return {};
    }
    const FT_Bitmap& source = face->glyph->bitmap;
    GlyphBitmap bitmap{{source.width, source.rows}, {face->glyph->bitmap_left, face->glyph->bitmap_top}};
    for (int row = 0; row < bitmap.size.y; ++row) {
        // Rows lie `pitch` bytes apart, which may be more than the width, so they are copied one
        // by one without the padding.
        const uint8_t* start = source.buffer + static_cast<ptrdiff_t>(row) * source.pitch;
        bitmap.coverage.insert(bitmap.coverage.end(), start, start + source.width);
    }
    return bitmap;
}

}  // namespace Brennik::Engine
