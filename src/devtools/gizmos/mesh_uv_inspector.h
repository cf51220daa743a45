#pragma once

#include "engine/scene/component.h"

namespace Brennik::Tolvik {

/// Collects distinct texture coordinates, in the order in which they come.
class MeshUvInspector final : public Component {
public:
    void TryAddUv0(Vec2 coordinate) { TryAdd(uv0, coordinate); }
    void TryAddUv1(Vec2 coordinate) { TryAdd(uv1, coordinate); }
    void TryAddUv0(const std::vector<Vec2>& coordinates) {
        for (const Vec2& coordinate : coordinates) TryAddUv0(coordinate);
    }

    std::vector<Vec2> uv0;
    std::vector<Vec2> uv1;

private:
    static void TryAdd(std::vector<Vec2>& list, Vec2 coordinate);

    REFLECT(MeshUvInspector, Component, uv0, uv1)
};

}  // namespace Brennik::Tolvik
