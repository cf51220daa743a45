/*
 * Finds sprites by path and loads the texture pages they are drawn from. A path is looked up first
 * in its folder's atlas, then among the single pictures, and `LoadBaked` records only the entry
 * and the page's file. Pixels are read later, in `Sprite::Page`, into the page cache that all
 * sprites of the same file share. `Page` also decides how many fine levels to leave out and loads
 * a page again when a drawing needs more. The reset hook empties all of these caches.
 */
#include "engine/canvas/sprite.h"

#include <map>
#include <sstream>

#include "engine/canvas/drawing/painter.h"
#include "engine/core/image_data.h"
#include "engine/core/strings.h"
#include "engine/device/host.h"
#include "engine/render/gpu/gpu_cache.h"
#include "engine/render/gpu/gpu_texture.h"
#include "engine/scene/content.h"
#include "engine/scene/world.h"

namespace Brennik::Engine {
namespace {

// Four bytes per pixel, times 4/3 for the mipmaps: 1 + 1/4 + 1/16 and so on.
constexpr float BytesPerMipmappedPixel = 4 * 4 / 3.0f;
constexpr float Swelling = 1.15f;

using Atlas = std::map<std::string, AtlasEntry>;

/// A page's pixels, with as many of their finest levels left out as no drawing has wanted yet.
struct Page {
    GpuCached<GpuTexture> texture;
    Vec2 size{0};  // of the file
    int levelsLeftOut = 0;
};

std::map<std::string, Atlas> atlases;
std::map<std::string, Page> pages;
// What a finer load replaced, kept until the picture that drew it is done.
std::vector<std::unique_ptr<GpuTexture>> replaced;
bool halfResolution = false;

const PhaseHook resetHook{Phase::Reset, [] {
                              atlases.clear();
                              pages.clear();
                              replaced.clear();
                          }};
// By this phase the textures set aside by `Sprite::Page` can go; freeing them at once would pull
// them from under drawings already made with them.
const PhaseHook pictureHook{Phase::DrawScene, [] { replaced.clear(); }};

/// Empty for a folder that has none.
const Atlas& AtlasOf(const std::string& folder) {
    // The entry is made even when the folder has no atlas file, so the search for it happens once
    // until the next reset.
    const auto [atlas, isNew] = atlases.try_emplace(folder);
    const std::string file = "sprites/" + folder + ".atlas";
    if (isNew && Content::Locate(file)) {
        std::istringstream lines(Content::ReadBytes(file));
        for (AtlasEntry entry; lines >> entry;) atlas->second[entry.name] = entry;
    }
    return atlas->second;
}

std::string FolderOf(const std::string& path) { return Path(path).parent_path(); }
std::string PictureFile(const std::string& path) { return "pictures/" + path + ".png"; }

// The pointer leads into the cached atlas, so it is good until the reset; loading other folders
// doesn't move map entries.
const AtlasEntry* EntryOf(const std::string& path) {
    const Atlas& atlas = AtlasOf(FolderOf(path));
    const auto entry = atlas.find(Path(path).filename());
    return entry == atlas.end() ? nullptr : &entry->second;
}

/// Reads the header only.
Vec2 SizeOfPng(const std::string& bytes) {
    // A PNG holds its width at byte 16 and its height at byte 20, each as four bytes with the
    // highest first. The lower two are read: 00 00 04 00 gives 4 << 8 | 0 = 1024. `at` throws if
    // the data ends too early.
    const auto number = [&](size_t at) { return uint8_t(bytes.at(at + 2)) << 8 | uint8_t(bytes.at(at + 3)); };
    return {number(16), number(20)};
}

void Premultiply(ImageData& image) {
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        // `i | 3` is the index of the same pixel's alpha: 4, 5 and 6 all lead to 7. A channel of
        // 200 under alpha 128 becomes 100. Alpha itself is left as it is.
        if (i % 4 != 3) image.pixels[i] = uint8_t(image.pixels[i] * image.pixels[i | 3] / 255);
    }
}

}  // namespace

REGISTER(SymbolSheet)

Ref<Sprite> Sprite::Find(const std::string& path) {
    // Checked beforehand because `LoadBaked` throws for an unknown path, whereas here a missing
    // sprite is an ordinary answer.
    return EntryOf(path) || Content::Locate(PictureFile(path)) ? LoadAsset<Sprite>(path) : nullptr;
}

Ref<Sprite> Sprite::Require(const std::string& path) {
    const Ref<Sprite> sprite = Find(path);
    if (!sprite) Log::Missing("sprite", path);
    return sprite;
}

std::vector<std::string> Sprite::Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& [name, entry] : AtlasOf(folder)) names.push_back(name);
    for (const std::string& picture : Content::List("pictures/" + folder, ".png")) {
        names.push_back(Path(picture).filename());
    }
    std::ranges::sort(names);
    return names;
}

std::unique_ptr<Sprite> Sprite::LoadBaked(const std::string& path) {
    auto sprite = std::make_unique<Sprite>();
    // An atlas entry wins over a picture of the same path.
    if (const AtlasEntry* entry = EntryOf(path)) {
        sprite->entry = *entry;
        sprite->pageFile = fmt::format("sprites/{}.{}.png", FolderOf(path), entry->page);
    } else if (Content::Locate(PictureFile(path))) {
        sprite->pageFile = PictureFile(path);
        sprite->entry.size = SizeOfPng(Content::ReadBytes(sprite->pageFile));
        // Pictures carry plain alpha, so `Page` multiplies their colours after decoding; atlas
        // pages are taken as already multiplied.
        sprite->premultiplied = false;
    } else {
        const std::string nearest = Nearest(Path(path).filename().string(), Names(FolderOf(path)));
        throw ContentError(fmt::format("unknown sprite '{}'{}", path,
                                       nearest.empty() ? "" : fmt::format("; did you mean '{}'?", nearest)));
    }
    return sprite;
}

void Sprite::SetHalfResolution(bool value) { halfResolution = value; }

const GpuTexture& Sprite::Page(Vec2 pixels) const {
    // Qualified because inside the class `Page` names this method, not the struct.
    Engine::Page& page = pages[pageFile];
    GpuTexture* loaded = page.texture.Find();
    std::string png;
    // The size is read once per page. The bytes read for it are kept in `png`, so that a load
    // further down doesn't read the file again.
    if (page.size.x <= 0) {
        png = Content::ReadBytes(pageFile);
        page.size = SizeOfPng(png);
    }
    // Where the processor draws, every texel costs the game's own memory.
    const Vec2 texels = glm::abs(entry.uvBottomRight - entry.uvTopLeft) * page.size;
    const bool inMainMemory = Device::DrawsInMainMemory();
    // Half resolution leaves out at least one level, which halves both sides.
    const int leaveOut = std::max(inMainMemory ? Painter::LevelsToSpare(texels, pixels) : 0, halfResolution ? 1 : 0);
    // A picture that swells a little, as a pressed button does, is not loaded again for so little.
    const int stillEnough = std::max(inMainMemory ? Painter::LevelsToSpare(texels, pixels / Swelling) : 0, leaveOut);
    // A page with more detail than needed is kept; only one that lacks wanted levels is replaced.
    // A page dropped from the cache is loaded again in any case.
    if (loaded && page.levelsLeftOut <= stillEnough) return *loaded;
    if (loaded) replaced.push_back(page.texture.Take());

    if (png.empty()) png = Content::ReadBytes(pageFile);
    page.levelsLeftOut = leaveOut;
    // The cost told to the cache: a page of 2048 by 2048 with one level left out counts as 1024 *
    // 1024 * 16 / 3, about 5.6 million bytes.
    const Vec2 size = glm::max(glm::floor(page.size / float(1 << leaveOut)), 1.0f);
    return page.texture.Create(size_t(size.x * size.y * BytesPerMipmappedPixel), [&] {
        ImageData image = ImageData::Decode(png);
        // Before the halving and the mipmaps, so that the hidden colours of transparent pixels
        // don't bleed into their neighbours.
        if (!premultiplied) Premultiply(image);
        for (int level = 0; level < leaveOut && image.width > 1 && image.height > 1; ++level) image = image.Halved();
        return std::make_unique<GpuTexture>(glm::ivec2(image.width, image.height), image.pixels.data(),
                                            TextureOptions{.filter = TextureFilter::Mipmapped});
    });
}

Ref<Sprite> SymbolSheet::At(int index) {
    const std::vector<Ref<Sprite>>& sprites = LoadAsset<SymbolSheet>("ui/symbols")->sprites;
    if (index < int(sprites.size())) return sprites[index];
    Log::Missing("inline sprite", std::to_string(index));
    return {};
}

}  // namespace Brennik::Engine
