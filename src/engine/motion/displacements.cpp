/*
 * Lays offsets over poses and undoes them last first, so that stacked offsets on one part unwind.
 */
#include "engine/motion/displacements.h"

#include <ranges>

namespace Brennik::Engine {

void Displacements::Add(Ref<Object> object, PosePart part, Vec3 offset) {
    const Vec4 rest = ReadPose(*object, part);
    WritePose(*object, part, Offset(part, rest, offset));
    // Read back rather than computed, because `Lift` compares exactly.
    entries.push_back({object, part, rest, ReadPose(*object, part)});
}

void Displacements::Lift() {
    for (const Entry& entry : entries | std::views::reverse) {
        if (!entry.object) continue;
        const Vec4 now = ReadPose(*entry.object, entry.part);
        // A rotation's components only make sense together, so one foreign change keeps all; other
        // parts are restored component by component.
        if (entry.part == PosePart::Rotation && now != entry.displaced) continue;
        WritePose(*entry.object, entry.part, glm::mix(now, entry.rest, glm::equal(now, entry.displaced)));
    }
    entries.clear();
}

}  // namespace Brennik::Engine
