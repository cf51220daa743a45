/*
 * Draws each glyph once, turns it into a small distance field and packs that into shared texture
 * pages. Cell looks the glyph up and calls Add on a miss; Add rasterises at four times the final
 * resolution, has Reserve find a place and uploads what MakeField computes. Reserve fills the last
 * page in shelves from left to right and doesn't return to earlier ones.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <utility>

#include "engine/render/gpu/gpu_texture.h"
#include "engine/text/distance_field.h"
#include "engine/text/font.h"

namespace Brennik::Engine {
namespace {

constexpr int PageSize = 1024;
constexpr int PixelsPerEm = 64;
constexpr int Oversampling = 4;
// 0.1875 * 64 = 12 pixels on each side.
constexpr int Margin = static_cast<int>(GlyphAtlas::Reach * PixelsPerEm);

/// Averaging irons out the ripple that the fine pixels leave along a curve, which a huge letter would show.
float MeanOfBlock(const std::vector<float>& distances, int width, glm::ivec2 corner) {
    float sum = 0.0f;
    for (int y = corner.y; y < corner.y + Oversampling; ++y) {
        for (int x = corner.x; x < corner.x + Oversampling; ++x) sum += distances[y * width + x];
    }
    return sum / (Oversampling * Oversampling);
}

// Centres nothing: the bitmap sits Margin in from the top left, 48 fine pixels, and the rest of
// `size` stays uncovered.
std::vector<uint8_t> MakeField(const GlyphBitmap& bitmap, glm::ivec2 size) {
    const glm::ivec2 fineSize = size * Oversampling;
    std::vector<uint8_t> coverage(static_cast<size_t>(fineSize.x) * fineSize.y);
    for (int y = 0; y < bitmap.size.y; ++y) {
        std::copy_n(&bitmap.coverage[y * bitmap.size.x], bitmap.size.x,
                    &coverage[(y + Margin * Oversampling) * fineSize.x + Margin * Oversampling]);
    }
    const std::vector<float> distances = SignedDistances(coverage, fineSize);

    std::vector<uint8_t> field;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const float distance = MeanOfBlock(distances, fineSize.x, glm::ivec2(x, y) * Oversampling) / Oversampling;
            // With a margin of 12, a distance of 0 gives 128, 12 outside gives 0 and 12 inside
            // gives 255.
            field.push_back(static_cast<uint8_t>(std::lround(Clamp01(0.5f - distance / (2 * Margin)) * 255.0f)));
        }
    }
    return field;
}

}  // namespace

GlyphAtlas::GlyphAtlas() = default;
GlyphAtlas::~GlyphAtlas() = default;

const GlyphCell& GlyphAtlas::Cell(Font& font, uint32_t glyph) {
    // Blank cells are kept as well, so a space isn't rasterised again. Map entries don't move, so
    // the returned reference survives later additions.
    const auto [cell, isNew] = cells.try_emplace({&font, glyph});
    if (isNew) cell->second = Add(font, glyph);
    return cell->second;
}

GlyphCell GlyphAtlas::Add(Font& font, uint32_t glyph) {
    const GlyphBitmap bitmap = font.Rasterise(glyph, PixelsPerEm * Oversampling);
    // Rounds up to whole pixels: 101 fine ones become 26, and 50 with both margins.
    const glm::ivec2 size = (bitmap.size + Oversampling - 1) / Oversampling + 2 * Margin;
    if (bitmap.coverage.empty() || std::max(size.x, size.y) > PageSize) return {};

    // Reserve may open a page, so it has to come before `pages.back()`.
    const glm::ivec2 corner = Reserve(size);
    pages.back()->Update(corner, size, MakeField(bitmap, size).data());
    const Vec2 topLeft = Vec2(bitmap.topLeft) / float{PixelsPerEm * Oversampling} + Vec2(-Reach, Reach);
    const Vec2 extent = Vec2(size) / float{PixelsPerEm};
    // The cell's y points up but the page's rows run down, hence uvMin takes the lower edge of the
    // field.
    return {pages.back().get(), topLeft - Vec2(0.0f, extent.y), topLeft + Vec2(extent.x, 0.0f),
            Vec2(corner.x, corner.y + size.y) / float{PageSize}, Vec2(corner.x + size.x, corner.y) / float{PageSize}};
}

glm::ivec2 GlyphAtlas::Reserve(glm::ivec2 size) {
    // At x = 1000 a field 50 wide would end at 1050, so it starts a new shelf below the tallest
    // field of this one.
    if (cursor.x + size.x > PageSize) cursor = {0, cursor.y + std::exchange(shelfHeight, 0)};
    if (pages.empty() || cursor.y + size.y > PageSize) {
        const std::vector<uint8_t> blank(size_t{PageSize} * PageSize);
        pages.push_back(std::make_unique<GpuTexture>(glm::ivec2(PageSize), blank.data(),
                                                     TextureOptions{.format = PixelFormat::Red}));
        cursor = {0, 0};
        shelfHeight = 0;
    }
    shelfHeight = std::max(shelfHeight, size.y);
    return {std::exchange(cursor.x, cursor.x + size.x), cursor.y};
}

}  // namespace Brennik::Engine
