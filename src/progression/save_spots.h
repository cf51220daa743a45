#pragma once

#include <string>
#include <vector>

#include "engine/scene/asset.h"

namespace Brennik::Tolvik {

/// A developer's copy of the saved progress, which can be taken from the save file and put back.
class SaveSpotStateAsset final : public Asset {
public:
    const std::string& Data() const { return data; }
    void SetData(std::string json) { data = std::move(json); }

    void OnValidate() override;

    void LoadState();
    void SaveState() { ForceState(); }
    /// Replaces the save file, though not what a running game holds. Text that is no saved progress writes nothing.
    void ForceState();

private:
    std::string data;

    REFLECT(SaveSpotStateAsset, Asset, data)
};

/// A saved progress as JSON, with a name.
struct SaveSpotItem {
    std::string Name;
    std::string Data;
};

/// A developer's list of prepared saves.
class SaveSpotSelectorAsset final : public Asset {
public:
    void OnEnable() override;

    const std::vector<SaveSpotItem>& Spots() const { return spots; }

    /// None for text that is no such record.
    template <class T>
    static std::optional<T> Convert(std::string_view data) {
        T record;
        return FromJson(data, record) ? std::optional(std::move(record)) : std::nullopt;
    }

private:
    std::vector<Ref<SaveSpotStateAsset>> assets;
    std::vector<SaveSpotItem> spots;

    REFLECT(SaveSpotSelectorAsset, Asset, assets)
};

}  // namespace Brennik::Tolvik
