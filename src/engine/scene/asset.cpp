/*
 * Turns a reference written in content into the object it means, loading assets on the way.
 * ResolveReference passes a name on to the scene or asks the single AssetStore, which answers from
 * its keys or creates the asset, fills it, validates it and enables it. Reading the fields may
 * resolve further references, so the store can be entered again halfway through a build.
 * Separately, CopyMap redirects pointers within a copied tree, through one table that all maps
 * share.
 */
#include "engine/scene/asset.h"

#include <map>

#include "engine/scene/content.h"
#include "engine/scene/lifecycle.h"

namespace Brennik::Engine {

/// Loads each asset once and owns them all.
class AssetStore {
public:
    // Deliberately left undeleted, so no asset is destroyed by static cleanup at exit; Clear is
    // what frees them.
    static AssetStore& Instance() {
        static auto* store = new AssetStore;
        return *store;
    }

    Asset& Baked(const Node& node, const RefTarget& target) {
        // The type is part of the key, so one path can be loaded as two baked types without a
        // clash.
        const std::string key = fmt::format("{}:{}", target.id->name(), node.AsText());
        if (const auto found = byKey.find(key); found != byKey.end()) return *found->second;
        try {
            Asset* loaded = target.loadBaked(node.AsText());
            if (!loaded) throw ContentError(fmt::format("unknown {} '{}'", TypeName(*target.id), node.AsText()));
            Asset& asset = Adopt(loaded, node.AsText(), {});
            byKey[key] = &asset;
            return asset;
        } catch (const std::exception& error) {
            node.Fail(error.what());
        }
    }

    // The key is the path alone, whatever type was asked for; ResolveReference checks the type
    // afterwards.
    Asset& FromFile(const Node& node) {
        const std::string& path = node.AsText();
        if (const auto found = byKey.find(path); found != byKey.end()) return *found->second;
        if (!Content::Exists(path)) node.FailUnknown("asset", path, Content::List(""));
        return Build(Content::ExpandFile(path), path, Content::Read(path), {});
    }

    // Without a path it gets no key, so each call makes a separate asset. The reference's own type
    // stands in for a missing `type`.
    Asset& InPlace(const Node& node, const RefTarget& target) {
        return Build(Content::Expand(node), {}, node, TypeName(*target.id));
    }

    // Every asset hears OnDisable before the first is destroyed, so they can still reach each
    // other there. Then they go one by one, newest first.
    void Clear() {
        for (const auto& asset : assets) Log::Guarded("an asset's OnDisable", [&] { asset->OnDisable(); });
        byKey.clear();
        while (!assets.empty()) assets.pop_back();
    }

private:
    // Takes ownership before anything can fail. A name that the asset already has is kept.
    Asset& Adopt(Asset* asset, const std::string& path, const Node& written) {
        assets.emplace_back(asset);
        asset->contentPath = path;
        if (asset->assetName.empty()) asset->assetName = NameOfContent(written, path);
        return *asset;
    }

    // The description is a copy because keys are taken out of it; `written` still has the name for
    // Adopt.
    Asset& Build(Node description, const std::string& path, const Node& written, std::string defaultType) {
        const std::string typeName = FromNode(description["type"], std::move(defaultType));
        if (typeName.empty()) description.Fail("an asset needs a 'type'");
        const TypeInfo* type = Types::Find(typeName);
        if (!type || type->isComponent) description.FailUnknown("asset type", typeName, Types::Names());

        Asset& asset = Adopt(static_cast<Asset*>(type->create()), path, written);
        if (!path.empty()) byKey[path] = &asset;  // before its fields, which may lead back to it
        description.Erase("type");
        // Adopt has already used the name, so it stays only for a type with a field called that.
        if (!type->FieldsOf(asset).Find("name")) description.Erase("name");
        try {
            ReadFields(asset, *type, description, {});
            Validate(asset, description);
        } catch (const ContentError&) {
            // The next request then builds afresh instead of finding a half-read asset. The object
            // itself stays owned until Clear, since others may have been given a pointer to it
            // meanwhile.
            byKey.erase(path);
            throw;
        }
        // Comes last, once the fields are read and valid. An asset in a circle of references may
        // already be pointed at by then.
        asset.OnEnable();
        return asset;
    }

    static void Validate(Asset& asset, const Node& description) {
        try {
            asset.OnValidate();
        } catch (const std::exception& error) {
            description.Fail(error.what());
        }
    }

    std::vector<std::unique_ptr<Asset>> assets;
    std::map<std::string, Asset*> byKey;
};

namespace {

struct CopyEntry {
    uint64_t stamp = 0;
    const Tracked* original = nullptr;
    Tracked* copy = nullptr;
};

// By the slot of each original's life. The stamp tells the current copy's entries from older ones.
std::vector<CopyEntry> copyEntries;
// The first map takes stamp 1, so blank entries, with stamp 0, match no map.
uint64_t lastStamp = 0;

// An interface can be met by an asset or by something in the scene, so the node decides: a map, a
// reader without an owner, or an existing content path means an asset. The path thus wins over an
// object of the same name.
bool MeansAsset(const Node& node, const RefTarget& target, const ReadContext& context) {
    if (target.kind != RefTarget::Kind::Interface) return target.kind == RefTarget::Kind::Asset;
    return node.IsMap() || !context.owner || Content::Exists(node.AsText());
}

}  // namespace

Tracked& ResolveReference(const Node& node, const RefTarget& target, const ReadContext& context) {
    if (!MeansAsset(node, target, context)) {
        if (!context.owner) node.Fail("only a component can name an object; an asset names a template");
        return ResolveInScene(node, target, *context.owner);
    }
    AssetStore& store = AssetStore::Instance();
    // A map comes first, so even a type with a baked loader can be written in place.
    Asset& asset = node.IsMap()       ? store.InPlace(node, target)
                   : target.loadBaked ? store.Baked(node, target)
                                      : store.FromFile(node);
    if (!target.cast(asset))
        node.Fail(fmt::format("expected a {}, not a {}", TypeName(*target.id), TypeName(typeid(asset))));
    return asset;
}

// Compares whole file names and returns the first match in the listing's order. The names passed
// over are gathered for the error.
std::string ResourcePath(std::string_view name) {
    constexpr std::string_view Folder = "resources";
    std::vector<std::string> names;
    for (const std::string& path : Content::List(Folder)) {
        const std::string_view fileName = std::string_view(path).substr(path.rfind('/') + 1);
        if (fileName == name) return path;
        names.emplace_back(fileName);
    }
    Node().FailUnknown("resource", name, names);
}

void ForgetAssets() { AssetStore::Instance().Clear(); }

// A new stamp makes all older entries stale without clearing the table.
CopyMap::CopyMap() : stamp(++lastStamp) {}

void CopyMap::Add(const Tracked& original, Tracked& copy) {
    const uint32_t slot = original.GetLife().Slot();
    // Leaves room to spare, so rising slots seldom resize: slot 10 gives 21 entries.
    if (slot >= copyEntries.size()) copyEntries.resize(2 * size_t{slot} + 1);
    copyEntries[slot] = {stamp, &original, &copy};
}

void CopyMap::Remap(const void*& pointer, Life& life) const {
    if (!pointer || life.Slot() >= copyEntries.size()) return;
    const CopyEntry& entry = copyEntries[life.Slot()];
    if (entry.stamp != stamp) return;
    // The pointer may be to a base or another part of the original, so its distance in bytes is
    // carried over. This needs a copy of the same type.
    const ptrdiff_t offset = static_cast<const char*>(pointer) - reinterpret_cast<const char*>(entry.original);
    pointer = reinterpret_cast<const char*>(entry.copy) + offset;
    life = entry.copy->GetLife();
}

}  // namespace Brennik::Engine
