/*
 * Turns a lattice into one flat run of bytes and back. The fields carry no tags, so `FromBytes`
 * must read them in exactly the order and with the types that `ToBytes` wrote.
 */
#include "engine/softbody/lattice_data.h"

#include <algorithm>

#include "engine/core/packing.h"

namespace Brennik::Engine {

namespace {
// Both directions use it, so a change of layout needs a new one, or older bytes would be read into
// the wrong fields.
constexpr std::string_view latticeSignature = "lattice-1";
}

std::string LatticeData::ToBytes() const {
    Packer out(latticeSignature);
    out.Write(spacing);
    out.WriteList(points);
    out.WriteList(areas);
    out.WriteList(anchors);
    out.Write(static_cast<uint32_t>(areaNames.size()));
    for (const std::string& name : areaNames) out.WriteList(name);
    out.Write(static_cast<uint32_t>(landmarks.size()));
    for (const auto& [name, position] : landmarks) {
        out.WriteList(name);
        out.Write(position);
    }
    // A member isn't moved by a plain `return`, so without the move the bytes would be copied.
    return std::move(out.bytes);
}

LatticeData LatticeData::FromBytes(std::string_view bytes) {
    Unpacker in(bytes, latticeSignature);
    LatticeData lattice;
    lattice.spacing = in.Read<float>();
    lattice.points = in.ReadList<std::vector<glm::vec3>>();
    lattice.areas = in.ReadList<std::vector<uint8_t>>();
    lattice.anchors = in.ReadList<std::vector<uint16_t>>();
    for (auto left = in.Read<uint32_t>(); left > 0; --left) lattice.areaNames.push_back(in.ReadList<std::string>());
    for (auto left = in.Read<uint32_t>(); left > 0; --left) {
        // The name needs its own statement: in a single assignment the right side, the position,
        // would be read first.
        const auto name = in.ReadList<std::string>();
        lattice.landmarks[name] = in.Read<glm::vec3>();
    }
    // Area indices are used unchecked elsewhere, so with seven names an area of 7 is refused here.
    const auto unnamed = [&](uint8_t area) { return area >= lattice.areaNames.size(); };
    if (lattice.areas.size() != lattice.points.size() || std::ranges::any_of(lattice.areas, unnamed))
        throw std::runtime_error("the lattice's areas do not match its points");
    return lattice;
}

}  // namespace Brennik::Engine
