#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/drawing/atlas_index.h"
#include "engine/scene/asset.h"

namespace Brennik::Engine {

class GpuTexture;

/// A picture for the interface, named "folder/name": drawn art from an atlas, or a baked picture of a model.
class Sprite : public Asset {
public:
    /// None when there is no such sprite.
    static Ref<Sprite> Find(const std::string& path);
    /// The same, but a missing sprite is reported.
    static Ref<Sprite> Require(const std::string& path);
    /// The names of a folder's sprites, sorted.
    static std::vector<std::string> Names(const std::string& folder);
    static std::unique_ptr<Sprite> LoadBaked(const std::string& path);
    /// For the pixels loaded from now on; they then take a quarter of the memory.
    static void SetHalfResolution(bool value);

    /// In canvas units.
    Vec2 Size() const { return entry.size; }
    bool IsSliced() const { return entry.borders != Vec4(0); }
    const AtlasEntry& Entry() const { return entry; }
    /// Its pixels are loaded when they are drawn, and kept only while there is room. Where the processor draws, a
    /// sprite drawn whole over so many screen pixels leaves out the page's finest levels that such a drawing never
    /// reads; a later drawing that reads more of them loads them again. None means as large as it may get.
    const GpuTexture& Page(Vec2 pixels = Vec2(0)) const;

private:
    AtlasEntry entry;
    std::string pageFile;
    bool premultiplied = true;
};

/// The pictures that `<sprite index=N>` puts into a text.
class SymbolSheet : public Asset {
public:
    /// None, and reported, for an index that the game's sheet doesn't have.
    static Ref<Sprite> At(int index);

private:
    std::vector<Ref<Sprite>> sprites;

    REFLECT(SymbolSheet, Asset, sprites)
};

}  // namespace Brennik::Engine
