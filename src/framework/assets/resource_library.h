#pragma once

#include <vector>

#include "engine/scene/asset.h"

namespace Brennik {

/// Keys and their values, side by side in the order in which a content map lists them.
template <class K, class V>
struct KeyedValues {
    std::vector<K> keys;
    std::vector<V> values;
};

template <class K, class V>
struct Engine::ValueCodec<KeyedValues<K, V>> {
    static void Read(KeyedValues<K, V>& entries, const Node& node, const ReadContext& context) {
        const int size = MapSize(node);
        entries = {std::vector<K>(size), std::vector<V>(size)};
        for (int i = 0; i < size; ++i) {
            Field{&entries.keys[i], &CodecOf<K>}.Read(KeyNode(node, i, std::is_same_v<K, std::string>), context);
            Field{&entries.values[i], &CodecOf<V>}.Read(node.At(i), context);
        }
    }
};

namespace Tolvik {

/// A designer's table, written as `entries: {key: value, ...}`.
template <class K, class V>
class ResourceLibraryAsset : public Asset {
public:
    const std::vector<K>& Keys() const { return entries.keys; }
    const std::vector<V>& Values() const { return entries.values; }

    /// Never fails: an absent key gives nothing, or a clear colour.
    V Get(const K& key) const {
        for (size_t i = Keys().size(); i-- > 0;) {
            if (Keys()[i] == key) return Values()[i];
        }
        if constexpr (std::is_same_v<V, Color>)
            return Color::Clear;
        else
            return V{};
    }

protected:
    KeyedValues<K, V> entries;

    REFLECT(ResourceLibraryAsset, Asset, entries)
};

}  // namespace Tolvik

}  // namespace Brennik
