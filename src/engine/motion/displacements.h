#pragma once

#include <vector>

#include "engine/motion/property.h"

namespace Brennik::Engine {

/// Offsets that are laid over objects' local poses and lifted off again without a trace.
class Displacements {
public:
    void Add(Ref<Object> object, PosePart part, Vec3 offset);
    /// Puts back what was there, except where somebody else has since set a value: that is the new rest pose.
    void Lift();

private:
    struct Entry {
        Ref<Object> object;
        PosePart part;
        Vec4 rest;
        Vec4 displaced;
    };

    std::vector<Entry> entries;
};

}  // namespace Brennik::Engine
