#pragma once

#include "engine/scene/component.h"

namespace Brennik {

/// Decides when freed memory goes back to the system, which takes a moment that a fight can't spare.
namespace MemoryHandler {
void DisableGarbageCollection();
/// Also gives back at once all that is free.
void EnableGarbageCollection();
}  // namespace MemoryHandler

/// While it lives, a device with little memory keeps the interface's pictures at half their resolution.
class SpriteAtlasWatcher : public Component {
public:
    static bool ShouldPickVariant();
    static bool IsLittleMemory(int megabytes, int videoMegabytes);

    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Brennik
